// The entry box's editing keys and mouse on the program's real dialog, driven by host events as a
// pupil's keyboard makes them: the key sequences that the system's box was seen to answer (the
// table in edit_key_cases.txt, shared with the end-to-end test that types them into both builds),
// Ctrl+A, the undo messages, and the double click that selects a word.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"

namespace {

int g_changes = 0;  // EN_CHANGE notifications that reached the dialog

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) ++g_changes;
  return message == WM_INITDIALOG;
}

struct KeyCase {
  std::string name;
  std::string keys;
  std::string expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

std::vector<KeyCase> LoadKeyCases() {
  std::vector<KeyCase> cases;
  std::ifstream table(GRAFEXP_EDIT_KEY_CASES);
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    cases.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)});
  }
  return cases;
}

int VirtualKeyNamed(std::string_view name) {
  constexpr std::pair<std::string_view, int> kNames[] = {
      {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP},     {"Down", VK_DOWN}, {"Home", VK_HOME},
      {"End", VK_END},   {"Back", VK_BACK},   {"Del", VK_DELETE}, {"Ins", VK_INSERT}};
  for (const auto& [known, key] : kNames) {
    if (name == known) return key;
  }
  return name.size() == 1 ? name.front() : 0;
}

// Presses one key of the table's notation, "S+", "C+" or "C+S+" before its name, with the
// modifiers held around it as a keyboard would.
void PressNamed(TestDialog& dialog, std::string_view keyName) {
  hostevents::Held held;
  for (std::size_t plus; (plus = keyName.find('+')) != std::string_view::npos; keyName.remove_prefix(plus + 1)) {
    (keyName.front() == 'S' ? held.shift : held.control) = true;
  }
  const int key = VirtualKeyNamed(keyName);
  ASSERT_NE(key, 0) << "no key named " << keyName;
  if (held.control) dialog.Deliver(hostevents::Key(host::EventKind::KeyDown, VK_CONTROL, {.control = true}));
  if (held.shift) dialog.Deliver(hostevents::Key(host::EventKind::KeyDown, VK_SHIFT, held));
  dialog.Deliver(hostevents::Key(host::EventKind::KeyDown, key, held));
  dialog.Deliver(hostevents::Key(host::EventKind::KeyUp, key, held));
  if (held.shift) dialog.Deliver(hostevents::Key(host::EventKind::KeyUp, VK_SHIFT, {.control = held.control}));
  if (held.control) dialog.Deliver(hostevents::Key(host::EventKind::KeyUp, VK_CONTROL));
}

// Plays keys in the table's notation: plain text is typed, {…} is a key.
void Play(TestDialog& dialog, std::string_view keys) {
  while (!keys.empty()) {
    if (keys.front() == '{') {
      const std::size_t end = keys.find('}');
      PressNamed(dialog, keys.substr(1, end - 1));
      keys.remove_prefix(end + 1);
    } else {
      const std::size_t end = std::min(keys.find('{'), keys.size());
      dialog.Deliver(hostevents::Text(std::string(keys.substr(0, end))));
      keys.remove_prefix(end);
    }
  }
}

class EditKeys : public testing::TestWithParam<KeyCase> {
 protected:
  TestDialog dialog_{QuietDialogProc};
};

TEST_P(EditKeys, AsTheSystem) {
  ASSERT_EQ(GetFocus(), dialog_.Control(IDC_A_1));
  Play(dialog_, "old{Home}{S+End}{Del}" + GetParam().keys);
  EXPECT_EQ(dialog_.Text(IDC_A_1), GetParam().expected) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(Table, EditKeys, testing::ValuesIn(LoadKeyCases()),
                         [](const testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST(EditKeyTable, IsThere) { EXPECT_GE(LoadKeyCases().size(), 30u); }

class EditBox : public testing::Test {
 protected:
  HWND Box() const { return dialog_.Control(IDC_A_1); }

  std::pair<DWORD, DWORD> Selection() const { return dialog_.Selection(IDC_A_1); }

  TestDialog dialog_{QuietDialogProc};
};

TEST_F(EditBox, CtrlASelectsEverything) {
  Play(dialog_, "hello world{C+A}X");
  EXPECT_EQ(dialog_.Text(IDC_A_1), "X");
}

TEST_F(EditBox, UndoMessagesAndWhatForgetsTheStep) {
  EXPECT_FALSE(SendMessageA(Box(), EM_CANUNDO, 0, 0));  // a fresh box has nothing to undo
  Play(dialog_, "12");
  EXPECT_TRUE(SendMessageA(Box(), EM_CANUNDO, 0, 0));
  g_changes = 0;
  EXPECT_TRUE(SendMessageA(Box(), EM_UNDO, 0, 0));
  EXPECT_EQ(dialog_.Text(IDC_A_1), "");
  EXPECT_EQ(g_changes, 1);  // the program rereads a box when told it changed
  SendMessageA(Box(), WM_UNDO, 0, 0);
  EXPECT_EQ(dialog_.Text(IDC_A_1), "12");

  SendMessageA(Box(), EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageA(Box(), EM_CANUNDO, 0, 0));
  Play(dialog_, "{C+Z}");
  EXPECT_EQ(dialog_.Text(IDC_A_1), "12");

  Play(dialog_, "3");
  dialog_.SetText(IDC_A_1, "4");  // a program's new text cannot be undone
  EXPECT_FALSE(SendMessageA(Box(), EM_CANUNDO, 0, 0));
  Play(dialog_, "{C+Z}");
  EXPECT_EQ(dialog_.Text(IDC_A_1), "4");
}

TEST_F(EditBox, UndoAndCtrlDeleteTellTheDialogAndCtrlBackspaceDoesNot) {
  Play(dialog_, "5,5{Home}");
  g_changes = 0;
  Play(dialog_, "{C+Back}");
  EXPECT_EQ(g_changes, 0);
  Play(dialog_, "{C+Del}");
  EXPECT_EQ(g_changes, 1);
  Play(dialog_, "{C+Z}");
  EXPECT_EQ(g_changes, 2);
  EXPECT_EQ(dialog_.Text(IDC_A_1), "5,5");
}

// A double click at a byte gap of "ab  c d" selects the word there with its spaces; a gap right
// after a word or its spaces takes that word, as the system's box does.
struct DoubleClickCase {
  const char* name;
  std::size_t gap;
  DWORD start;
  DWORD end;
};

void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }

const DoubleClickCase kDoubleClicks[] = {
    {"AtTheStartTakesTheFirstWordAndItsSpaces", 0, 0, 4},
    {"InsideAWord", 1, 0, 4},
    {"AmongTheSpacesAfterAWordTakesThatWord", 3, 0, 4},
    {"RightBeforeAWordTakesTheWordBefore", 4, 0, 4},
    {"AfterTheFirstByteOfAWord", 5, 4, 6},
    {"AtTheEndTakesTheLastWord", 7, 6, 7},
};

class EditDoubleClick : public testing::TestWithParam<DoubleClickCase> {
 protected:
  TestDialog dialog_{QuietDialogProc};
};

TEST_P(EditDoubleClick, SelectsAWord) {
  const DoubleClickCase& c = GetParam();
  constexpr const char* kText = "ab  c d";
  HWND box = dialog_.Control(IDC_A_2);
  dialog_.SetText(IDC_A_2, kText);
  // The pointer's place for the gap: the text starts 3 pixels in (border and inset), and each
  // byte is as wide as the box's font makes it.
  HDC dc = GetDC(box);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
  SIZE before{};
  SIZE whole{};
  GetTextExtentPoint32A(dc, kText, static_cast<int>(c.gap), &before);
  GetTextExtentPoint32A(dc, kText, static_cast<int>(std::strlen(kText)), &whole);
  SelectObject(dc, previous);
  ReleaseDC(box, dc);
  const RECT r = dialog_.ControlRect(IDC_A_2);
  ASSERT_LE(whole.cx, r.right - r.left - 6) << "the text must fit, unscrolled";
  const POINT at{r.left + 3 + before.cx, (r.top + r.bottom) / 2};

  host::Event press = hostevents::Mouse(host::EventKind::MouseDown, at, true);
  dialog_.Deliver(press);
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseUp, at, false));
  press.clicks = 2;
  dialog_.Deliver(press);
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseUp, at, false));

  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(GetCapture(), nullptr);  // a double click starts no drag
  const auto [start, end] = dialog_.Selection(IDC_A_2);
  EXPECT_EQ(start, c.start);
  EXPECT_EQ(end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditDoubleClick, testing::ValuesIn(kDoubleClicks),
                         [](const testing::TestParamInfo<DoubleClickCase>& param) { return param.param.name; });

}  // namespace
