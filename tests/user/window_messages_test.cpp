// Window texts, messages and handles: GetDlgItemTextA copies at most n − 1 bytes and a terminator,
// texts set on a label are read back byte for byte, a posted message waits for the loop's next
// turn, and a destroyed window's handle is refused everywhere, even once new windows have taken
// its place in the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "recording_dialog.h"
#include "res/resource.h"
#include "support_dialog/test_dialog.h"

namespace {

class WindowTextTest : public ::testing::Test {
 protected:
  void SetUp() override { recording::Reset(); }
};

struct CopyCase {
  const char* text;
  int capacity;
  const char* copied;
  UINT count;
};

TEST_F(WindowTextTest, GetDlgItemTextCopiesAtMostCapacityLessOneBytes) {
  const CopyCase cases[] = {
      {"1234567890123", 10, "123456789", 9},  // the entries' own limit: the first nine characters
      {"2/3", 10, "2/3", 3},
      {"123456789", 10, "123456789", 9},
      {"1,5", 1, "", 0},
      {"", 10, "", 0},
  };
  TestDialog dialog(recording::Proc);
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " into " + std::to_string(c.capacity));
    dialog.SetText(IDC_A_2, c.text);
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetDlgItemTextA(dialog.hwnd(), IDC_A_2, buffer, c.capacity), c.count);
    EXPECT_STREQ(buffer, c.copied);
    EXPECT_EQ(buffer[c.count + 1], 'x');  // nothing written past the terminator
  }
}

TEST_F(WindowTextTest, ZeroCapacityWritesNothing) {
  TestDialog dialog(recording::Proc);
  dialog.SetText(IDC_B_1, "3");
  char buffer[2] = {'x', 'x'};
  EXPECT_EQ(GetDlgItemTextA(dialog.hwnd(), IDC_B_1, buffer, 0), 0u);
  EXPECT_EQ(buffer[0], 'x');
}

TEST_F(WindowTextTest, LabelKeepsTheBytesItIsGiven) {
  TestDialog dialog(recording::Proc);
  const HWND label = GetDlgItem(dialog.hwnd(), -1);  // the first label: "mismo botón."
  char buffer[32];
  ASSERT_EQ(GetWindowTextA(label, buffer, sizeof buffer), 12);
  EXPECT_STREQ(buffer, "mismo bot\xF3n.");
  EXPECT_TRUE(SetWindowTextA(label, "funci\xF3n \x80"));
  EXPECT_EQ(GetWindowTextLengthA(label), 9);
  GetWindowTextA(label, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "funci\xF3n \x80");
}

TEST_F(WindowTextTest, PostedMessageArrivesOnTheLoopsNextTurn) {
  TestDialog dialog(recording::Proc);
  ASSERT_TRUE(PostMessageA(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(IDC_SHOW_2, BN_CLICKED), 0));
  EXPECT_TRUE(recording::log().commands.empty());
  dialog.Paint();
  EXPECT_EQ(recording::log().commands, std::vector<int>{IDC_SHOW_2});
}

TEST_F(WindowTextTest, DestroyedWindowsHandleIsRefused) {
  TestDialog dialog(recording::Proc);
  const HWND dialogHandle = dialog.hwnd();
  const HWND edit = dialog.Control(IDC_A_1);
  ASSERT_TRUE(DestroyWindow(dialogHandle));
  EXPECT_EQ(recording::log().destroyed, 1);
  char buffer[8] = "x";
  for (HWND stale : {dialogHandle, edit}) {
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(GetWindowTextA(stale, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(SetWindowTextA(stale, "1"));
    EXPECT_FALSE(InvalidateRect(stale, nullptr, TRUE));
    EXPECT_FALSE(UpdateWindow(stale));
    EXPECT_EQ(SendMessageA(stale, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(SetFocus(stale), nullptr);
    EXPECT_FALSE(DestroyWindow(stale));
  }
  EXPECT_EQ(GetDlgItemTextA(dialogHandle, IDC_A_1, buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetFocus(), nullptr);  // the focus died with its window
  EXPECT_EQ(recording::log().destroyed, 1);
}

TEST_F(WindowTextTest, AStaleHandleStaysDeadWhenNewWindowsTakeItsPlace) {
  std::vector<HWND> stale;
  {
    TestDialog first(recording::Proc);
    stale = {first.hwnd(), first.Control(IDC_A_1), first.Control(IDC_SHOW_6)};
  }
  TestDialog second(recording::Proc);
  ASSERT_TRUE(IsWindow(second.hwnd()));
  for (HWND handle : stale) {
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(GetWindowTextLengthA(handle), 0);
    EXPECT_NE(handle, second.hwnd());
    EXPECT_NE(handle, second.Control(IDC_A_1));
    EXPECT_NE(handle, second.Control(IDC_SHOW_6));
  }
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  for (HWND foreign : {reinterpret_cast<HWND>(pen), reinterpret_cast<HWND>(std::uintptr_t{1}),
                       reinterpret_cast<HWND>(~std::uintptr_t{0})}) {
    EXPECT_FALSE(IsWindow(foreign));
  }
  DeleteObject(pen);
}

}  // namespace
