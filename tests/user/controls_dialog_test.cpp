// The three controls inside the program's real dialog on the headless host, driven by the same
// host events that a pupil's keyboard and mouse produce: what they report to the dialog, what
// GetWindowTextA and GetDlgItemTextA read back, the clipboard, and what they look like.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/diagnostics.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"

namespace {

// Drives edit boxes, buttons and a label through a dialog whose procedure only records what
// reaches it. Each test sets up its controls through dialog_, delivers key and mouse events or
// sends control messages, then compares text, selection, focus, capture or pixels with what it
// expects. Commands and presses go from RecordingDialogProc into two global lists, which SetUp
// empties and Notifications counts. Counts add up within a test unless it clears the list itself.
// Pixel tests call Paint after changing a control's state, before they read the picture again.
struct Command {
  int id;
  int code;
  HWND from;
};
// Global because a dialog procedure is a plain function with no access to the fixture.
std::vector<Command> g_commands;
std::vector<POINT> g_dialogPresses;  // mouse presses that reached the dialog itself

// A mouse press is noted but still answered with FALSE, so the dialog's default handling goes on;
// only WM_INITDIALOG and WM_COMMAND count as handled.
INT_PTR CALLBACK RecordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_LBUTTONDOWN) g_dialogPresses.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  if (message != WM_COMMAND) return FALSE;
  // WM_COMMAND packs the control's id in the low word and the notification code in the high word,
  // with the control's window in lParam.
  g_commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
  return TRUE;
}

class ControlsInDialog : public testing::Test {
 protected:
  // The dialog is a member and so exists before this runs. Clearing here drops the commands sent
  // while it was created, and those of the test before.
  void SetUp() override {
    ASSERT_NE(dialog_.hwnd(), nullptr);
    g_commands.clear();
    g_dialogPresses.clear();
  }

  // How many commands with this id and notification code reached the dialog, each from the control.
  int Notifications(int id, int code) const {
    int count = 0;
    for (const Command& command : g_commands) {
      if (command.id != id || command.code != code) continue;
      EXPECT_EQ(command.from, dialog_.Control(id));
      ++count;
    }
    return count;
  }

  // Plays a whole Ctrl chord. The events name no window, so the test must give the focus to the
  // control first. The last event releases Ctrl itself and therefore no longer carries it as held.
  void PressControlKey(int key) {
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyDown, VK_CONTROL, {.control = true}));
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyDown, key, {.control = true}));
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyUp, key, {.control = true}));
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyUp, VK_CONTROL));
  }

  std::pair<DWORD, DWORD> Selection(int id) const { return dialog_.Selection(id); }

  // BM_GETSTATE also reports the focus and the check state, so the pushed bit is masked out of the
  // answer.
  bool Pushed(int id) const { return (SendMessageA(dialog_.Control(id), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

  TestDialog dialog_{RecordingDialogProc};
};

TEST_F(ControlsInDialog, TypedTextIsReadBackAndEachChangeIsNotified) {
  dialog_.Type(IDC_A_1, "2,5");
  EXPECT_EQ(dialog_.Text(IDC_A_1), "2,5");
  // One notification for each character typed, not one for the whole text.
  EXPECT_EQ(Notifications(IDC_A_1, EN_CHANGE), 3);

  dialog_.Type(IDC_B_1, "\xC3\xA1\xE4\xB8\xAD");  // á, which Windows-1252 has, and a character it lacks
  EXPECT_EQ(dialog_.Text(IDC_B_1), "\xE1?");
}

// The size passed counts the terminator: of 13 characters a buffer of 10 takes 9, and a buffer of
// 1 takes none but is still terminated. The box itself keeps all 13.
TEST_F(ControlsInDialog, GetDlgItemTextReadsAtMostTheBufferLessItsTerminator) {
  dialog_.Type(IDC_A_2, "1234567890123");
  char text[10] = "xxxxxxxxx";
  EXPECT_EQ(GetDlgItemTextA(dialog_.hwnd(), IDC_A_2, text, 10), 9u);
  EXPECT_STREQ(text, "123456789");
  EXPECT_EQ(GetWindowTextLengthA(dialog_.Control(IDC_A_2)), 13);
  char one[1] = {'x'};
  EXPECT_EQ(GetDlgItemTextA(dialog_.hwnd(), IDC_A_2, one, 1), 0u);
  EXPECT_EQ(one[0], '\0');
}

// The caret goes from 4 to 3, so Backspace removes c; Home and Delete then remove a. From position
// 1, Shift+End selects d, and the typed x replaces it.
TEST_F(ControlsInDialog, KeysEditAtTheCaretAndShiftSelects) {
  dialog_.Type(IDC_A_1, "abcd");
  dialog_.PressKey(VK_LEFT);
  dialog_.PressKey(VK_BACK);
  EXPECT_EQ(dialog_.Text(IDC_A_1), "abd");
  dialog_.PressKey(VK_HOME);
  dialog_.PressKey(VK_DELETE);
  EXPECT_EQ(dialog_.Text(IDC_A_1), "bd");
  dialog_.PressKey(VK_RIGHT);
  dialog_.PressKey(VK_END, true);
  EXPECT_EQ(Selection(IDC_A_1), std::make_pair(DWORD{1}, DWORD{2}));
  dialog_.Type(IDC_A_1, "x");
  EXPECT_EQ(dialog_.Text(IDC_A_1), "bx");
  // Four typed characters, two deletions and one replacement. Typing over a selection counts as
  // one change, not as a deletion and an insertion.
  EXPECT_EQ(Notifications(IDC_A_1, EN_CHANGE), 4 + 2 + 1);
}

TEST_F(ControlsInDialog, SelectionMessagesAndTheLengthLimit) {
  HWND box = dialog_.Control(IDC_A_3);
  dialog_.SetText(IDC_A_3, "0123456");
  // An end of -1 stands for the end of the text, here 7.
  SendMessageA(box, EM_SETSEL, 0, -1);
  EXPECT_EQ(Selection(IDC_A_3), std::make_pair(DWORD{0}, DWORD{7}));
  EXPECT_EQ(SendMessageA(box, EM_GETSEL, 0, 0), MAKELONG(0, 7));
  // The ends are given in reverse, yet the selection is reported with the smaller one first.
  SendMessageA(box, EM_SETSEL, 5, 2);
  EXPECT_EQ(Selection(IDC_A_3), std::make_pair(DWORD{2}, DWORD{5}));

  SendMessageA(box, EM_LIMITTEXT, 9, 0);
  dialog_.Type(IDC_A_3, "abcdef");  // replaces "234", then room for only 5 more bytes
  EXPECT_EQ(dialog_.Text(IDC_A_3), "01abcde56");
}

// Each round adds five bytes to the expected text, as the euro sign and the foreign character
// become one byte each, so 20000 rounds give exactly 100000 bytes. The line break and what follows
// it must not arrive.
TEST_F(ControlsInDialog, PastesTheFirstLineOfALongClipboardText) {
  std::string clipboard;
  std::string expected;
  while (expected.size() < 100000) {
    clipboard += "1,5\xE2\x82\xAC\xE4\xB8\xAD";  // "1,5", the euro sign, a character outside the code page
    expected += "1,5\x80?";
  }
  clipboard += "\r\nsegunda l\xC3\xADnea";
  dialog_.host().SetClipboardTextUtf8(clipboard);
  HWND box = dialog_.Control(IDC_A_4);
  SetFocus(box);
  PressControlKey('V');
  EXPECT_EQ(dialog_.Text(IDC_A_4), expected.substr(0, 30000));  // all that a box takes until told otherwise
  // The whole paste is one change, however long the text.
  EXPECT_EQ(Notifications(IDC_A_4, EN_CHANGE), 1);
  dialog_.Type(IDC_A_4, "7");
  // The box is full, so the typed character is refused and the size stays as it was.
  EXPECT_EQ(dialog_.Text(IDC_A_4).size(), 30000u);

  // With the limit lifted the whole line goes in, and it is still an ordinary box afterwards:
  // typing goes in at the end, Home and typing at the start.
  SendMessageA(box, EM_SETLIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessageA(box, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  // Selecting everything makes the second paste replace the 30000 bytes instead of adding to them.
  SendMessageA(box, EM_SETSEL, 0, -1);
  PressControlKey('V');
  EXPECT_EQ(dialog_.Text(IDC_A_4), expected);
  dialog_.Type(IDC_A_4, "7");
  dialog_.PressKey(VK_HOME);
  dialog_.Type(IDC_A_4, "8");
  const std::string text = dialog_.Text(IDC_A_4);
  EXPECT_EQ(text.size(), expected.size() + 2);
  EXPECT_EQ(text.front(), '8');
  EXPECT_EQ(text.back(), '7');
}

TEST_F(ControlsInDialog, CopyAndCutPutTheSelectionOnTheClipboardAsUtf8) {
  dialog_.SetText(IDC_B_2, "a\xE1 \x80");
  SetFocus(dialog_.Control(IDC_B_2));
  PressControlKey('A');
  PressControlKey('C');
  // The four bytes in the box become seven in UTF-8: á takes two and the euro sign three.
  EXPECT_EQ(dialog_.host().ClipboardTextUtf8(), "a\xC3\xA1 \xE2\x82\xAC");
  EXPECT_EQ(dialog_.Text(IDC_B_2), "a\xE1 \x80");

  dialog_.host().SetClipboardTextUtf8("");
  // Positions count the box's Windows-1252 bytes, so 1 to 2 is á alone, though it is two bytes on
  // the clipboard.
  SendMessageA(dialog_.Control(IDC_B_2), EM_SETSEL, 1, 2);
  PressControlKey('X');
  EXPECT_EQ(dialog_.host().ClipboardTextUtf8(), "\xC3\xA1");
  EXPECT_EQ(dialog_.Text(IDC_B_2), "a \x80");

  g_commands.clear();
  PressControlKey('C');  // nothing selected: the clipboard keeps what it had
  EXPECT_EQ(dialog_.host().ClipboardTextUtf8(), "\xC3\xA1");
  EXPECT_EQ(Notifications(IDC_B_2, EN_CHANGE), 0);
}

// The press lands left of the first character, which fixes the anchor at 0. The pointer then
// leaves the box by 30 pixels; the capture keeps the moves coming to it, and the selection runs to
// the end of the text, 3.
TEST_F(ControlsInDialog, DraggingTheMouseSelectsAndReleasesTheCapture) {
  dialog_.SetText(IDC_A_5, "123");
  const RECT box = dialog_.ControlRect(IDC_A_5);
  const int middle = (box.top + box.bottom) / 2;
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseDown, POINT{box.left + 1, middle}, true));
  EXPECT_EQ(GetFocus(), dialog_.Control(IDC_A_5));
  EXPECT_EQ(GetCapture(), dialog_.Control(IDC_A_5));
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseMove, POINT{box.right + 30, middle}, true));
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseUp, POINT{box.right + 30, middle}, false));
  EXPECT_EQ(Selection(IDC_A_5), std::make_pair(DWORD{0}, DWORD{3}));
  EXPECT_EQ(GetCapture(), nullptr);

  dialog_.ClickAt(box.left + 1, middle);  // a plain click drops the selection
  EXPECT_EQ(Selection(IDC_A_5), std::make_pair(DWORD{0}, DWORD{0}));
}

// The box is empty, so black pixels inside the one-pixel border can only be the caret's. Caret and
// white together must fill the inside exactly, which rules out a third colour.
TEST_F(ControlsInDialog, EditBoxIsWhiteInABorderAndShowsTheCaretOnlyWhileFocused) {
  const RECT box = dialog_.ControlRect(IDC_A_6);
  const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  const int insideArea = (inside.right - inside.left) * (inside.bottom - inside.top);
  SetFocus(dialog_.Control(IDC_A_6));
  dialog_.Paint();
  EXPECT_EQ(dialog_.Pixel(box.left, box.top), RGB(0, 0, 0));
  EXPECT_EQ(dialog_.Pixel(box.right - 1, box.bottom - 1), RGB(0, 0, 0));
  const int caret = dialog_.Count(RGB(0, 0, 0), inside);
  EXPECT_GT(caret, 5);
  EXPECT_EQ(dialog_.Count(RGB(255, 255, 255), inside), insideArea - caret);

  // Another box takes the focus, and after the next paint the caret's pixels must be white again.
  SetFocus(dialog_.Control(IDC_B_6));
  dialog_.Paint();
  EXPECT_EQ(dialog_.Count(RGB(255, 255, 255), inside), insideArea);
}

TEST_F(ControlsInDialog, ButtonClicksOnceOnReleaseInside) {
  dialog_.Click(IDC_SHOW_1);
  EXPECT_EQ(Notifications(IDC_SHOW_1, BN_CLICKED), 1);
  EXPECT_EQ(GetFocus(), dialog_.Control(IDC_SHOW_1));
  EXPECT_FALSE(Pushed(IDC_SHOW_1));
}

// The pushed look follows the pointer while the button is held, and only the place of the release
// decides about the click. The pointer goes out, back in and out again, so having been over the
// button once more must not count.
TEST_F(ControlsInDialog, ButtonLeftBeforeReleaseClicksNothing) {
  const RECT button = dialog_.ControlRect(IDC_SHOW_2);
  const POINT outside{button.right + 20, button.bottom + 20};
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseDown, dialog_.ControlCentre(IDC_SHOW_2), true));
  EXPECT_TRUE(Pushed(IDC_SHOW_2));
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseMove, outside, true));
  EXPECT_FALSE(Pushed(IDC_SHOW_2));
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseMove, dialog_.ControlCentre(IDC_SHOW_2), true));
  EXPECT_TRUE(Pushed(IDC_SHOW_2));  // back over it: pushed in again
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseMove, outside, true));
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseUp, outside, false));
  EXPECT_EQ(Notifications(IDC_SHOW_2, BN_CLICKED), 0);
  EXPECT_FALSE(Pushed(IDC_SHOW_2));
  EXPECT_EQ(GetCapture(), nullptr);
}

// The key going down only pushes the button in; the command comes when it goes up.
TEST_F(ControlsInDialog, SpaceClicksTheFocusedButtonOnRelease) {
  SetFocus(dialog_.Control(IDC_SHOW_3));
  dialog_.Deliver(hostevents::Key(host::EventKind::KeyDown, VK_SPACE));
  EXPECT_TRUE(Pushed(IDC_SHOW_3));
  EXPECT_EQ(Notifications(IDC_SHOW_3, BN_CLICKED), 0);
  dialog_.Deliver(hostevents::Key(host::EventKind::KeyUp, VK_SPACE));
  EXPECT_FALSE(Pushed(IDC_SHOW_3));
  EXPECT_EQ(Notifications(IDC_SHOW_3, BN_CLICKED), 1);

  SendMessageA(dialog_.Control(IDC_SHOW_3), BM_CLICK, 0, 0);
  // Two in all: the list was not cleared, so this is the space bar's click and the one from
  // BM_CLICK.
  EXPECT_EQ(Notifications(IDC_SHOW_3, BN_CLICKED), 2);
}

// A raised button is light at its top left and dark at its bottom right, and a pushed one the
// other way round. Colours come from GetSysColor, so the test does not depend on fixed values.
TEST_F(ControlsInDialog, ButtonEdgesInvertWhilePushedAndShowTheFocus) {
  const RECT b = dialog_.ControlRect(IDC_SHOW_4);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The whole area three pixels in from the edges, not just a ring, so anything drawn there lowers
  // the count of face pixels.
  const RECT focusRing{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
  const int ringArea = (focusRing.right - focusRing.left) * (focusRing.bottom - focusRing.top);
  EXPECT_EQ(dialog_.Pixel(b.left, b.top), light);
  EXPECT_EQ(dialog_.Pixel(b.right - 1, b.bottom - 1), dark);
  EXPECT_EQ(dialog_.Count(face, focusRing), ringArea);  // no focus yet: a plain face

  // BM_SETSTATE changes the look alone, without a press, so the edges are tested apart from mouse
  // and focus.
  SendMessageA(dialog_.Control(IDC_SHOW_4), BM_SETSTATE, TRUE, 0);
  dialog_.Paint();
  EXPECT_EQ(dialog_.Pixel(b.left, b.top), dark);
  EXPECT_EQ(dialog_.Pixel(b.right - 1, b.bottom - 1), light);

  SendMessageA(dialog_.Control(IDC_SHOW_4), BM_SETSTATE, FALSE, 0);
  SetFocus(dialog_.Control(IDC_SHOW_4));
  dialog_.Paint();
  EXPECT_EQ(dialog_.Pixel(b.left, b.top), light);
  EXPECT_LT(dialog_.Count(face, focusRing), ringArea);  // the dotted rectangle
}

TEST_F(ControlsInDialog, LabelShowsItsTextOnTheFaceAndLetsTheMouseThroughToTheDialog) {
  // Template control 23, the "f(x)=" label of slot 1, at 20, 184 dialog units.
  RECT label{20, 184, 20 + 14, 184 + 10};
  // Converts the rectangle in place from dialog units to pixels, which depend on the dialog's
  // font.
  MapDialogRect(dialog_.hwnd(), &label);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const int area = (label.right - label.left) * (label.bottom - label.top);
  // The text must cover more than a tenth of the label, yet over a quarter must still be plain
  // face, so neither a missing text nor a wrong background passes.
  EXPECT_LT(dialog_.Count(face, label), area * 9 / 10);
  EXPECT_GT(dialog_.Count(face, label), area / 4);

  SetFocus(dialog_.Control(IDC_B_1));
  const POINT middle{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
  dialog_.ClickAt(middle.x, middle.y);
  // The click must not take the focus from the box, and the dialog gets the press once, at the
  // same point in its own client coordinates.
  EXPECT_EQ(GetFocus(), dialog_.Control(IDC_B_1));
  ASSERT_EQ(g_dialogPresses.size(), 1u);
  EXPECT_EQ(g_dialogPresses[0].x, middle.x);
  EXPECT_EQ(g_dialogPresses[0].y, middle.y);
}

// A selection and a focused box are set up first, so that the paints measured have both to draw.
TEST_F(ControlsInDialog, PaintingLeavesNoDrawingObjectBehind) {
  dialog_.SetText(IDC_A_1, "1,25");
  SetFocus(dialog_.Control(IDC_A_1));
  SendMessageA(dialog_.Control(IDC_A_1), EM_SETSEL, 1, 3);
  dialog_.Paint();
  // Read after a first paint, so objects which that paint made and kept are already counted and
  // only growth from the second one shows.
  const int alive = gdi::LiveObjectCount();
  const int releasedHolding = gdi::ReleasesWithObjectSelected();
  // The whole dialog is made invalid and a button pushed in, so the second paint redraws every
  // control, one of them in another state.
  InvalidateRect(dialog_.hwnd(), nullptr, TRUE);
  SendMessageA(dialog_.Control(IDC_SHOW_1), BM_SETSTATE, TRUE, 0);
  dialog_.Paint();
  EXPECT_EQ(gdi::LiveObjectCount(), alive);
  // Compared with the count before and not with zero, since releases earlier in the run may
  // already have been counted.
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), releasedHolding);
}

}  // namespace
