// The dialog's keyboard and mouse on the program's template: the first tab stop takes the focus,
// Tab and Shift+Tab walk the 18 tab stops in template order and wrap, an edit box reached by Tab
// has its text selected, Enter, Escape, the close box and Alt+F4 send their commands, and typed
// text arrives as Windows-1252, and the focus leaves when the dialog goes inactive and comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "recording_dialog.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"

namespace {

// Slot by slot: the a box, the b box and the button.
const int kTabOrder[] = {IDC_A_1, IDC_B_1, IDC_SHOW_1, IDC_A_2, IDC_B_2, IDC_SHOW_2, IDC_A_3, IDC_B_3, IDC_SHOW_3,
                         IDC_A_4, IDC_B_4, IDC_SHOW_4, IDC_A_5, IDC_B_5, IDC_SHOW_5, IDC_A_6, IDC_B_6, IDC_SHOW_6};

class DialogKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { recording::Reset(); }

  static int FocusedId() { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

  static DWORD Selection(HWND edit) {
    DWORD start = 99;
    DWORD end = 99;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return MAKELONG(start, end);
  }
};

TEST_F(DialogKeyboardTest, FocusGoesToTheFirstTabStopOnlyWhenInitDialogReturnsTrue) {
  {
    TestDialog dialog(recording::Proc);
    EXPECT_EQ(FocusedId(), IDC_A_1);
  }
  recording::log().focusOnInit = false;
  TestDialog dialog(recording::Proc);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(DialogKeyboardTest, TabWalksTheTabStopsInTemplateOrderAndWraps) {
  TestDialog dialog(recording::Proc);
  std::vector<int> visited{FocusedId()};
  for (std::size_t i = 0; i < std::size(kTabOrder); ++i) {
    dialog.PressKey(VK_TAB);
    visited.push_back(FocusedId());
  }
  std::vector<int> expected(std::begin(kTabOrder), std::end(kTabOrder));
  expected.push_back(IDC_A_1);
  EXPECT_EQ(visited, expected);
  EXPECT_TRUE(recording::log().commands.empty());
}

TEST_F(DialogKeyboardTest, ShiftTabWalksBackwardsAndWraps) {
  TestDialog dialog(recording::Proc);
  std::vector<int> visited;
  for (std::size_t i = 0; i < std::size(kTabOrder); ++i) {
    dialog.PressKey(VK_TAB, true);
    visited.push_back(FocusedId());
  }
  std::vector<int> expected(std::rbegin(kTabOrder), std::rend(kTabOrder) - 1);
  expected.push_back(IDC_A_1);
  EXPECT_EQ(visited, expected);
}

TEST_F(DialogKeyboardTest, EditBoxReachedByTabHasItsTextSelectedAndTypingReplacesIt) {
  TestDialog dialog(recording::Proc);
  dialog.SetText(IDC_B_1, "123");
  dialog.PressKey(VK_TAB);
  ASSERT_EQ(FocusedId(), IDC_B_1);
  EXPECT_EQ(Selection(dialog.Control(IDC_B_1)), static_cast<DWORD>(MAKELONG(0, 3)));
  dialog.Type(IDC_B_1, "7");
  EXPECT_EQ(dialog.Text(IDC_B_1), "7");
}

TEST_F(DialogKeyboardTest, ClickingALabelLeavesTheFocusWhereItWas) {
  TestDialog dialog(recording::Proc);
  dialog.PressKey(VK_TAB);
  ASSERT_EQ(FocusedId(), IDC_B_1);
  dialog.ClickAt(20, 230);  // instruction line 1
  EXPECT_EQ(FocusedId(), IDC_B_1);
  dialog.Click(IDC_A_4);
  EXPECT_EQ(FocusedId(), IDC_A_4);
}

struct CommandCase {
  const char* name;
  int focusId;  // the control that has the focus when the event arrives
  host::Event event;
  int command;  // what the dialog procedure receives
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

host::Event Key(int virtualKey, bool alt = false) {
  host::Event event;
  event.kind = host::EventKind::KeyDown;
  event.key = virtualKey;
  event.alt = alt;
  return event;
}

host::Event Close() {
  host::Event event;
  event.kind = host::EventKind::CloseRequested;
  return event;
}

class DialogCommandTest : public DialogKeyboardTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DialogCommandTest, SendsOneCommand) {
  TestDialog dialog(recording::Proc);
  SetFocus(dialog.Control(GetParam().focusId));
  dialog.Deliver(GetParam().event);
  EXPECT_EQ(recording::log().commands, std::vector<int>{GetParam().command});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogCommandTest,
    ::testing::Values(CommandCase{"EnterInAnEditBox", IDC_A_3, Key(VK_RETURN), IDOK},
                      CommandCase{"EnterOnAButton", IDC_SHOW_5, Key(VK_RETURN), IDC_SHOW_5},
                      CommandCase{"EscapeInAnEditBox", IDC_A_1, Key(VK_ESCAPE), IDCANCEL},
                      CommandCase{"EscapeOnAButton", IDC_SHOW_1, Key(VK_ESCAPE), IDCANCEL},
                      CommandCase{"CloseBox", IDC_B_2, Close(), IDCANCEL},
                      CommandCase{"AltF4", IDC_B_2, Key(VK_F4, true), IDCANCEL}),
    [](const ::testing::TestParamInfo<CommandCase>& test) { return std::string(test.param.name); });

TEST_F(DialogKeyboardTest, SpaceOnAButtonClicksItWhenReleased) {
  TestDialog dialog(recording::Proc);
  SetFocus(dialog.Control(IDC_SHOW_2));
  dialog.PressKey(VK_SPACE);
  EXPECT_EQ(recording::log().commands, std::vector<int>{IDC_SHOW_2});
}

TEST_F(DialogKeyboardTest, ClickOnAButtonFocusesItAndSendsItsId) {
  TestDialog dialog(recording::Proc);
  dialog.Click(IDC_SHOW_6);
  EXPECT_EQ(FocusedId(), IDC_SHOW_6);
  EXPECT_EQ(recording::log().commands, std::vector<int>{IDC_SHOW_6});
}

TEST_F(DialogKeyboardTest, TypedTextArrivesAsWindows1252WithQuestionMarksForTheRest) {
  TestDialog dialog(recording::Proc);
  dialog.Type(IDC_A_1, "1,5\xC3\xB3\xE2\x82\xAC\xE2\x9C\x93");  // "1,5ó€✓"
  EXPECT_EQ(dialog.Text(IDC_A_1), "1,5\xF3\x80?");
}

TEST_F(DialogKeyboardTest, ShiftHeldOnTheKeyboardReachesTheEditBox) {
  TestDialog dialog(recording::Proc);
  dialog.Type(IDC_A_1, "abc");
  dialog.PressKey(VK_LEFT, true);
  EXPECT_EQ(Selection(dialog.Control(IDC_A_1)), static_cast<DWORD>(MAKELONG(2, 3)));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // released again
}

}  // namespace

namespace {

TEST_F(DialogKeyboardTest, ReleaseAwayFromAButtonReachesItByCaptureAndClicksNothing) {
  TestDialog dialog(recording::Proc);
  const POINT inside = dialog.ControlCentre(IDC_SHOW_1);
  const POINT outside{140, 100};
  dialog.Deliver(hostevents::Mouse(host::EventKind::MouseDown, inside, true));
  EXPECT_EQ(GetCapture(), dialog.Control(IDC_SHOW_1));
  dialog.Deliver(hostevents::Mouse(host::EventKind::MouseMove, outside, true));
  dialog.Deliver(hostevents::Mouse(host::EventKind::MouseUp, outside, false));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(recording::log().commands.empty());
  EXPECT_EQ(FocusedId(), IDC_SHOW_1);
}

}  // namespace

namespace {

// The arrow keys on the program's template, where the a boxes, b boxes and buttons of all six rows
// form one group (it starts at the "x-" label before row 1's a box).
struct ArrowCase {
  const char* name;
  int focusId;
  int key;
  int expectedId;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }

const ArrowCase kArrows[] = {
    {"DownOnRow1sButtonGoesToRow2sA", IDC_SHOW_1, VK_DOWN, IDC_A_2},
    {"RightOnRow1sButtonGoesToRow2sA", IDC_SHOW_1, VK_RIGHT, IDC_A_2},
    {"UpOnRow1sButtonGoesBackToRow1sB", IDC_SHOW_1, VK_UP, IDC_B_1},
    {"LeftOnRow2sButtonGoesBackToRow2sB", IDC_SHOW_2, VK_LEFT, IDC_B_2},
    {"DownOnRow3sButtonGoesToRow4sA", IDC_SHOW_3, VK_DOWN, IDC_A_4},
    {"AnEditBoxKeepsTheArrowsForItsCaret", IDC_B_3, VK_DOWN, IDC_B_3},
};

class DialogArrowTest : public DialogKeyboardTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(DialogArrowTest, MovesInTheGroup) {
  TestDialog dialog(recording::Proc);
  for (int id : kTabOrder) {
    if (id != IDC_SHOW_1 && id != IDC_SHOW_2 && id != IDC_SHOW_3 && id != IDC_SHOW_4 && id != IDC_SHOW_5 &&
        id != IDC_SHOW_6) {
      dialog.SetText(id, "12");
    }
  }
  SetFocus(dialog.Control(GetParam().focusId));
  dialog.PressKey(GetParam().key);
  EXPECT_EQ(FocusedId(), GetParam().expectedId);
  if (GetParam().expectedId != GetParam().focusId) {
    EXPECT_EQ(Selection(dialog.Control(GetParam().expectedId)), static_cast<DWORD>(MAKELONG(0, 2)));
  }
  EXPECT_TRUE(recording::log().commands.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogArrowTest, ::testing::ValuesIn(kArrows),
                         [](const ::testing::TestParamInfo<ArrowCase>& test) { return std::string(test.param.name); });

TEST_F(DialogKeyboardTest, DownThenSpaceOnRow1sButtonReplacesRow2sAAndDrawsNothing) {
  TestDialog dialog(recording::Proc);
  dialog.SetText(IDC_A_2, "3");
  SetFocus(dialog.Control(IDC_SHOW_1));
  dialog.PressKey(VK_DOWN);
  dialog.Deliver(hostevents::Key(host::EventKind::KeyDown, VK_SPACE));
  dialog.Deliver(hostevents::Text(" "));
  dialog.Deliver(hostevents::Key(host::EventKind::KeyUp, VK_SPACE));
  EXPECT_EQ(dialog.Text(IDC_A_2), " ");
  EXPECT_TRUE(recording::log().commands.empty());  // row 1's button was not clicked
}

TEST_F(DialogKeyboardTest, DownOnTheLastButtonWrapsToTheGroupsFirstControlThenRow1sA) {
  TestDialog dialog(recording::Proc);
  SetFocus(dialog.Control(IDC_SHOW_6));
  dialog.PressKey(VK_DOWN);
  // The group starts at a label: it takes the focus, as under the system, and shows nothing.
  const HWND label = GetFocus();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(GetParent(label), dialog.hwnd());
  EXPECT_EQ(std::find(std::begin(kTabOrder), std::end(kTabOrder), GetDlgCtrlID(label)), std::end(kTabOrder));
  dialog.PressKey(VK_DOWN);
  EXPECT_EQ(FocusedId(), IDC_A_1);
  dialog.PressKey(VK_TAB);  // and Tab goes on from there
  EXPECT_EQ(FocusedId(), IDC_B_1);
}

TEST_F(DialogKeyboardTest, ArrowsPassOverHiddenAndDisabledControls) {
  TestDialog dialog(recording::Proc);
  ShowWindow(dialog.Control(IDC_A_2), SW_HIDE);
  SetWindowLongPtrA(dialog.Control(IDC_B_2), GWL_STYLE, GetWindowLongA(dialog.Control(IDC_B_2), GWL_STYLE) | WS_DISABLED);
  SetFocus(dialog.Control(IDC_SHOW_1));
  dialog.PressKey(VK_DOWN);
  EXPECT_EQ(FocusedId(), IDC_SHOW_2);
}

}  // namespace

// As when another window takes the keyboard: the focused control loses the focus, and gets it back
// as it was (an entry box's selection kept, not the whole text selected as Tab would) when the
// dialog is active again; a control chosen meanwhile is not overruled.
TEST_F(DialogKeyboardTest, TheFocusLeavesWhenTheDialogIsDeactivatedAndComesBackAsItWas) {
  TestDialog dialog(recording::Proc);
  dialog.Click(IDC_B_2);
  dialog.Type(IDC_B_2, "123");
  SendMessageA(dialog.Control(IDC_B_2), EM_SETSEL, 1, 2);
  dialog.Deliver(hostevents::Plain(host::EventKind::Deactivated));
  EXPECT_EQ(GetFocus(), nullptr);
  dialog.Deliver(hostevents::Plain(host::EventKind::Deactivated));
  dialog.Deliver(hostevents::Plain(host::EventKind::Activated));
  EXPECT_EQ(FocusedId(), IDC_B_2);
  EXPECT_EQ(Selection(dialog.Control(IDC_B_2)), static_cast<DWORD>(MAKELONG(1, 2)));

  dialog.Deliver(hostevents::Plain(host::EventKind::Deactivated));
  SetFocus(dialog.Control(IDC_A_4));
  dialog.Deliver(hostevents::Plain(host::EventKind::Activated));
  EXPECT_EQ(FocusedId(), IDC_A_4);
}
