// Faults that the event storm found, each pinned as the shortest sequence that shows it, so that
// it stays mended without a storm to find it again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/main_dialog.h"
#include "app/slots.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"

namespace {

void PressControlV(TestDialog& dialog) {
  dialog.Deliver(hostevents::Key(host::EventKind::KeyDown, VK_CONTROL, {.control = true}));
  dialog.Deliver(hostevents::Key(host::EventKind::KeyDown, 'V', {.control = true}));
  dialog.Deliver(hostevents::Key(host::EventKind::KeyUp, 'V', {.control = true}));
  dialog.Deliver(hostevents::Key(host::EventKind::KeyUp, VK_CONTROL, {.control = false}));
}

class FoundFaults : public testing::Test {
 protected:
  void SetUp() override { std::memset(g_slots, 0, sizeof g_slots); }
};

// Clipboard text ends at its first zero byte, as it does on every system; a box that took the zero
// in showed bytes after it that the program, reading the box as a C string, never saw.
TEST_F(FoundFaults, PasteEndsAtTheClipboardsFirstZeroByte) {
  TestDialog dialog(MainDlgProc);
  ASSERT_NE(dialog.hwnd(), nullptr);
  dialog.host().SetClipboardTextUtf8(std::string("2\0" "7", 3));
  dialog.Click(IDC_A_1);
  PressControlV(dialog);
  EXPECT_EQ(dialog.Text(IDC_A_1), "2");

  dialog.SetText(IDC_B_1, "1");
  dialog.Click(IDC_SHOW_1);
  EXPECT_STREQ(g_slots[0].aText, "2");
  EXPECT_EQ(g_slots[0].shown, 1);
}

}  // namespace
