// Where the program looks for an accessibility bus, in the ways AT-SPI finds its bus, and that the
// X root window is asked only when the environment alone does not name a bus.
#include <gtest/gtest.h>

#include "host/accessibility/accessibility_bus.h"

namespace {

// One row: `environment` and `rootWindowNamesBus` go in, and the last three fields are what must
// come out. Members of `environment` that a row does not name keep their defaults.
struct BusCase {
  const char* what;
  host::AccessibilityEnvironment environment;
  bool rootWindowNamesBus;
  bool named;
  bool sessionBus;
  bool rootWindowAsked;
};

const char kDisplay[] = ":0";
const char kSession[] = "unix:path=/run/user/1000/bus";
const char kBus[] = "unix:path=/run/user/1000/at-spi/bus";

// The root's answer is set to true in some rows where it must not count. In the Wayland row the
// root would name a bus, yet `named` is false, because the question must not even be put.
const BusCase kCases[] = {
    {"nothing at all", {}, false, false, false, false},
    {"an X display whose root names no bus", {.display = kDisplay}, false, false, false, true},
    {"an X display whose root names a bus", {.display = kDisplay}, true, true, false, true},
    {"a Wayland session, whose X root is not the desktop's", {.display = kDisplay, .waylandDisplay = "wayland-0"}, true, false, false, false},
    {"the bus named in the environment", {.atSpiBusAddress = kBus, .display = kDisplay}, true, true, false, false},
    {"an empty bus address", {.atSpiBusAddress = ""}, false, false, false, false},
    {"a session bus", {.sessionBusAddress = kSession}, false, false, true, false},
    {"an empty session bus address: no session bus", {.display = kDisplay, .sessionBusAddress = ""}, false, false, false, true},
    {"the address that stands for no bus", {.display = kDisplay, .sessionBusAddress = "disabled:"}, false, false, false, true},
    {"NO_AT_BRIDGE=1 over every bus", {.noAtBridge = "1", .atSpiBusAddress = kBus, .sessionBusAddress = kSession}, true, false, false, false},
    {"NO_AT_BRIDGE=0 turns nothing off", {.noAtBridge = "0", .atSpiBusAddress = kBus}, false, true, false, false},
};

TEST(AccessibilityBus, IsLookedForAsAtSpiLooksForIt) {
  for (const BusCase& test : kCases) {
    bool asked = false;
    // The root window is stood in for by a callback, which notes that it was called and answers as
    // the row says. `asked` starts anew for each row.
    const host::AccessibilityBusHint hint = host::FindAccessibilityBus(test.environment, [&] {
      asked = true;
      return test.rootWindowNamesBus;
    });
    EXPECT_EQ(hint.named, test.named) << test.what;
    EXPECT_EQ(hint.sessionBus, test.sessionBus) << test.what;
    EXPECT_EQ(hint.Any(), test.named || test.sessionBus) << test.what;
    // Where the environment names the bus and the root would too, `named` is true whichever was
    // used, so only this check tells the two apart.
    EXPECT_EQ(asked, test.rootWindowAsked) << test.what;
  }
}

}  // namespace
