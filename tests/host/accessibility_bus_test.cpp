// Whether the program loads its accessibility module, by the ways AT-SPI finds its bus, and that
// the X root window is asked only when the environment alone does not decide.
#include <gtest/gtest.h>

#include "host/accessibility_bus.h"

namespace {

struct BusCase {
  const char* what;
  host::AccessibilityEnvironment environment;
  bool rootWindowNamesBus;
  bool expected;
  bool rootWindowAsked;
};

const char kDisplay[] = ":0";
const char kSession[] = "unix:path=/run/user/1000/bus";
const char kBus[] = "unix:path=/run/user/1000/at-spi/bus";

const BusCase kCases[] = {
    {"nothing at all", {}, false, false, false},
    {"an X display whose root names no bus", {.display = kDisplay}, false, false, true},
    {"an X display whose root names a bus", {.display = kDisplay}, true, true, true},
    {"a Wayland session, whose X root is not the desktop's", {.display = kDisplay, .waylandDisplay = "wayland-0"}, true, false, false},
    {"the bus named in the environment", {.atSpiBusAddress = kBus}, false, true, false},
    {"an empty bus address", {.atSpiBusAddress = ""}, false, false, false},
    {"a session bus", {.sessionBusAddress = kSession}, false, true, false},
    {"an empty session bus address: no session bus", {.display = kDisplay, .sessionBusAddress = ""}, false, false, true},
    {"NO_AT_BRIDGE=1 over every bus", {.noAtBridge = "1", .atSpiBusAddress = kBus, .sessionBusAddress = kSession}, true, false, false},
    {"NO_AT_BRIDGE=0 turns nothing off", {.noAtBridge = "0", .atSpiBusAddress = kBus}, false, true, false},
};

TEST(AccessibilityBus, LoadsTheModuleOnlyWhereABusMayBe) {
  for (const BusCase& test : kCases) {
    bool asked = false;
    const bool result = host::MayHaveAccessibilityBus(test.environment, [&] {
      asked = true;
      return test.rootWindowNamesBus;
    });
    EXPECT_EQ(result, test.expected) << test.what;
    EXPECT_EQ(asked, test.rootWindowAsked) << test.what;
  }
}

}  // namespace
