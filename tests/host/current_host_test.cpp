// With no host installed, the window half meets a host without a screen, never a null one.
#include <gtest/gtest.h>

#include "host/host.h"

namespace {

TEST(CurrentHost, WithNoneInstalledOpeningFailsWithAReasonAndThereAreNoEvents) {
  host::InstallHost(nullptr);
  host::Host& current = host::CurrentHost();
  std::string reason;
  EXPECT_FALSE(current.Open("Grafiquemos funciones de la forma:", 281, 479, reason));
  EXPECT_EQ(reason, "no host is installed to show it");
  host::Event event;
  EXPECT_FALSE(current.WaitEvent(event));
  EXPECT_FALSE(current.PollEvent(event));
  current.SetClipboardTextUtf8("2");
  EXPECT_EQ(current.ClipboardTextUtf8(), "");
}

}  // namespace
