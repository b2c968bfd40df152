// The entry box's context menu on the program's real dialog: the right button opens it at the
// pointer, its items are greyed exactly when they cannot act, the pointer, the arrows, Enter and
// the mnemonics choose, Escape and a click outside close it, and it looks as the system's flat
// menus do. Which items are greyed is read from the pixels, as a pupil sees it.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"
#include "user/popup_menu.h"

namespace {

std::vector<int> g_commands;  // the ids of the BN_CLICKED commands and of IDCANCEL

INT_PTR CALLBACK CommandDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) g_commands.push_back(LOWORD(wParam));
  return message == WM_INITDIALOG;
}

constexpr int kItems = 6;  // Deshacer, Cortar, Copiar, Pegar, Eliminar, Seleccionar todo
enum Item { kUndo, kCut, kCopy, kPaste, kDelete, kSelectAll };

class EditMenu : public testing::Test {
 protected:
  void SetUp() override { g_commands.clear(); }

  void Press(host::EventKind kind, POINT at, host::MouseButton button) {
    host::Event event = hostevents::Mouse(kind, at, kind == host::EventKind::MouseDown);
    event.button = button;
    dialog_.Deliver(event);
  }

  void RightClick(POINT at) {
    Press(host::EventKind::MouseDown, at, host::MouseButton::Right);
    Press(host::EventKind::MouseUp, at, host::MouseButton::Right);
  }

  void LeftClick(POINT at) {
    Press(host::EventKind::MouseDown, at, host::MouseButton::Left);
    Press(host::EventKind::MouseUp, at, host::MouseButton::Left);
  }

  void Key(int key) {
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyDown, key));
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyUp, key));
  }

  // A letter as the keyboard gives it: the key, then its character.
  void Letter(char letter) {
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyDown, std::toupper(letter)));
    dialog_.Deliver(hostevents::Text(std::string(1, letter)));
    dialog_.Deliver(hostevents::Key(host::EventKind::KeyUp, std::toupper(letter)));
  }

  HWND Menu() const { return user::OpenPopupMenuWindow(); }

  // The menu's place in the dialog's client area.
  RECT MenuRect() const {
    RECT menu{};
    RECT dialog{};
    GetWindowRect(Menu(), &menu);
    GetWindowRect(dialog_.hwnd(), &dialog);
    OffsetRect(&menu, -dialog.left, -dialog.top);
    return menu;
  }

  bool IsSeparatorRow(const RECT& menu, int y) const {
    for (int x = menu.left + 4; x < menu.right - 4; ++x) {
      if (dialog_.Pixel(x, y) != GetSysColor(COLOR_BTNSHADOW)) return false;
    }
    return true;
  }

  // The six items' bands, found from the pixels: the frame, then the two separator lines, which
  // split the menu into one item, four items of equal height and one item.
  std::array<RECT, kItems> ItemBands() const {
    const RECT menu = MenuRect();
    std::vector<int> lines;
    for (int y = menu.top + 1; y < menu.bottom - 1; ++y) {
      if (IsSeparatorRow(menu, y)) lines.push_back(y);
    }
    EXPECT_EQ(lines.size(), 2u);
    if (lines.size() != 2) return {};
    const int top = menu.top + 3;
    const int itemHeight = lines[0] - 4 - top;
    std::array<RECT, kItems> bands{};
    bands[0] = RECT{menu.left + 3, top, menu.right - 3, top + itemHeight};
    for (int i = 0; i < 4; ++i) {
      const int y = lines[0] + 5 + i * itemHeight;
      bands[static_cast<std::size_t>(i) + 1] = RECT{menu.left + 3, y, menu.right - 3, y + itemHeight};
    }
    bands[5] = RECT{menu.left + 3, lines[1] + 5, menu.right - 3, lines[1] + 5 + itemHeight};
    return bands;
  }

  // Which items show their text in the menu's text colour; the others must show it greyed.
  std::array<bool, kItems> Enabled() const {
    std::array<bool, kItems> enabled{};
    const std::array<RECT, kItems> bands = ItemBands();
    for (std::size_t i = 0; i < kItems; ++i) {
      const int plain = dialog_.Count(GetSysColor(COLOR_MENUTEXT), bands[i]);
      const int grey = dialog_.Count(GetSysColor(COLOR_GRAYTEXT), bands[i]);
      EXPECT_TRUE((plain > 0) != (grey > 0)) << "item " << i << ": " << plain << " plain, " << grey << " grey";
      enabled[i] = plain > 0;
    }
    return enabled;
  }

  HWND Box() const { return dialog_.Control(IDC_A_3); }

  std::pair<DWORD, DWORD> Selection() const { return dialog_.Selection(IDC_A_3); }

  // Gives the box `text` with [start, end) selected and one edit behind it, and opens its menu.
  void OpenOn(const std::string& text, long start, long end) {
    dialog_.SetText(IDC_A_3, "");
    dialog_.Type(IDC_A_3, text);
    SendMessageA(Box(), EM_SETSEL, static_cast<WPARAM>(start), end);
    RightClick(dialog_.ControlCentre(IDC_A_3));
    ASSERT_NE(Menu(), nullptr);
  }

  TestDialog dialog_{CommandDialogProc};
};

TEST_F(EditMenu, RightClickFocusesTheBoxAndOpensTheMenuAtThePointerInTheFlatLook) {
  ASSERT_EQ(GetFocus(), dialog_.Control(IDC_A_1));
  const POINT at = dialog_.ControlCentre(IDC_B_3);
  RightClick(at);
  EXPECT_EQ(GetFocus(), dialog_.Control(IDC_B_3));
  ASSERT_NE(Menu(), nullptr);
  const RECT menu = MenuRect();
  EXPECT_EQ(menu.left, at.x);
  EXPECT_EQ(menu.top, at.y);
  // A 1-pixel frame in the shadow colour, then the menu colour, the items' text 15 pixels in
  // from the item's edge at each side of the widest one.
  EXPECT_EQ(dialog_.Pixel(menu.left, menu.top), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dialog_.Pixel(menu.right - 1, menu.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dialog_.Pixel(menu.left + 1, menu.top + 1), GetSysColor(COLOR_MENU));
  const RECT margin{menu.left + 1, menu.top + 1, menu.left + 18, menu.bottom - 1};
  EXPECT_EQ(dialog_.Count(GetSysColor(COLOR_MENU), margin) + dialog_.Count(GetSysColor(COLOR_BTNSHADOW), margin) +
                dialog_.Count(GetSysColor(COLOR_BTNHIGHLIGHT), margin),
            (margin.right - margin.left) * (margin.bottom - margin.top))
      << "nothing but the menu colour and the separators left of the text";
}

struct GreyCase {
  const char* name;
  const char* text;
  long start;
  long end;
  const char* clipboard;
  std::array<bool, kItems> enabled;  // Deshacer, Cortar, Copiar, Pegar, Eliminar, Seleccionar todo
};

void PrintTo(const GreyCase& c, std::ostream* out) { *out << c.name; }

const GreyCase kGreyCases[] = {
    {"NothingSelectedAndAnEmptyClipboard", "12", 2, 2, "", {true, false, false, false, false, true}},
    {"PartSelectedAndTextOnTheClipboard", "12,5", 1, 3, "7", {true, true, true, true, true, true}},
    {"AllSelected", "12", 0, -1, "", {true, true, true, false, true, false}},
};

class EditMenuGreying : public EditMenu, public testing::WithParamInterface<GreyCase> {};

TEST_P(EditMenuGreying, GreysWhatCannotAct) {
  const GreyCase& c = GetParam();
  dialog_.host().SetClipboardTextUtf8(c.clipboard);
  OpenOn(c.text, c.start, c.end);
  EXPECT_EQ(Enabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditMenuGreying, testing::ValuesIn(kGreyCases),
                         [](const testing::TestParamInfo<GreyCase>& param) { return param.param.name; });

TEST_F(EditMenu, AFreshEmptyBoxHasEverythingGreyedButPaste) {
  dialog_.host().SetClipboardTextUtf8("3");
  RightClick(dialog_.ControlCentre(IDC_B_4));
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Enabled(), (std::array<bool, kItems>{false, false, false, true, false, false}));
}

// Each way of choosing, and what the chosen item does to "12,5" with ",5" selected and the
// clipboard holding "x".
class EditMenuChoice;

struct ChoiceCase {
  const char* name;
  std::function<void(EditMenuChoice&)> choose;
  const char* text;
  const char* clipboard;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class EditMenuChoice : public EditMenu, public testing::WithParamInterface<ChoiceCase> {
 public:
  using EditMenu::Key;
  using EditMenu::LeftClick;
  using EditMenu::Letter;

  void ClickItem(int item) {
    const RECT band = ItemBands()[static_cast<std::size_t>(item)];
    LeftClick(POINT{(band.left + band.right) / 2, (band.top + band.bottom) / 2});
  }
};

const ChoiceCase kChoices[] = {
    {"ClickOnCortar", [](EditMenuChoice& m) { m.ClickItem(kCut); }, "12", ",5"},
    {"DownTwiceAndEnterCuts", [](EditMenuChoice& m) { m.Key(VK_DOWN); m.Key(VK_DOWN); m.Key(VK_RETURN); }, "12", ",5"},
    {"UpWrapsToSeleccionarTodo", [](EditMenuChoice& m) { m.Key(VK_UP); m.Key(VK_RETURN); m.Letter('7'); }, "7", "x"},
    {"MnemonicCCopiesAndTheLetterIsNotTyped", [](EditMenuChoice& m) { m.Letter('c'); }, "12,5", ",5"},
    {"MnemonicEDeletes", [](EditMenuChoice& m) { m.Letter('e'); }, "12", "x"},
    {"MnemonicPPastesOverTheSelection", [](EditMenuChoice& m) { m.Letter('P'); }, "12x", "x"},
    {"MnemonicDUndoesTheTyping", [](EditMenuChoice& m) { m.Letter('d'); }, "", "x"},
    {"SharedMnemonicTMovesTheHighlight",
     [](EditMenuChoice& m) { m.Letter('t'); m.Letter('t'); m.Key(VK_RETURN); m.Letter('9'); }, "9", "x"},
};

TEST_P(EditMenuChoice, Works) {
  dialog_.host().SetClipboardTextUtf8("x");
  OpenOn("12,5", 2, 4);
  GetParam().choose(*this);
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(dialog_.Text(IDC_A_3), GetParam().text);
  EXPECT_EQ(dialog_.host().ClipboardTextUtf8(), GetParam().clipboard);
  EXPECT_EQ(GetFocus(), Box());
}

INSTANTIATE_TEST_SUITE_P(Ways, EditMenuChoice, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& param) { return param.param.name; });

TEST_F(EditMenu, AGreyedItemIsHighlightedButNotChosen) {
  dialog_.host().SetClipboardTextUtf8("");
  OpenOn("12", 2, 2);  // nothing selected: Cortar is greyed
  const RECT cut = ItemBands()[kCut];
  const POINT onCut{(cut.left + cut.right) / 2, (cut.top + cut.bottom) / 2};
  dialog_.Deliver(hostevents::Mouse(host::EventKind::MouseMove, onCut, false));
  EXPECT_GT(dialog_.Count(GetSysColor(COLOR_HIGHLIGHT), cut), (cut.right - cut.left) * (cut.bottom - cut.top) / 2);
  LeftClick(onCut);
  EXPECT_NE(Menu(), nullptr) << "a click on a greyed item leaves the menu open";
  Key(VK_RETURN);
  EXPECT_EQ(Menu(), nullptr) << "Enter on a greyed item closes the menu";
  EXPECT_EQ(dialog_.Text(IDC_A_3), "12");
}

TEST_F(EditMenu, EscapeClosesOnlyTheMenuAndItsPlaceIsRepainted) {
  const POINT at = dialog_.ControlCentre(IDC_A_3);
  const COLORREF under = dialog_.Pixel(at.x + 40, at.y + 40);
  RightClick(at);
  ASSERT_NE(dialog_.Pixel(at.x + 40, at.y + 40), under);
  Key(VK_ESCAPE);
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_TRUE(g_commands.empty()) << "Escape reached the dialog";
  EXPECT_EQ(dialog_.Pixel(at.x + 40, at.y + 40), under);
  Key(VK_ESCAPE);  // with the menu gone, Escape is the dialog's again
  EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});
}

TEST_F(EditMenu, AClickOutsideClosesTheMenuAndGoesOnToWhatIsThere) {
  RightClick(dialog_.ControlCentre(IDC_A_3));
  ASSERT_NE(Menu(), nullptr);
  LeftClick(dialog_.ControlCentre(IDC_SHOW_1));
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(g_commands, std::vector<int>{IDC_SHOW_1});
}

TEST_F(EditMenu, OpensLeftOfOrAboveThePointNearTheDialogsEdge) {
  const POINT nearRight = dialog_.ControlCentre(IDC_B_6);
  RightClick(nearRight);
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(MenuRect().right, nearRight.x);
  EXPECT_EQ(MenuRect().top, nearRight.y);
  Key(VK_ESCAPE);

  RECT dialog{};
  GetWindowRect(dialog_.hwnd(), &dialog);
  const POINT nearBottom{20, dialog.bottom - dialog.top - 5};
  SendMessageA(Box(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Box()),
               MAKELPARAM(dialog.left + nearBottom.x, dialog.top + nearBottom.y));
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(MenuRect().left, nearBottom.x);
  EXPECT_EQ(MenuRect().bottom, nearBottom.y);
}

TEST_F(EditMenu, TheApplicationKeyOpensTheMenuOverTheBoxsMiddle) {
  SetFocus(Box());
  Key(VK_APPS);
  ASSERT_NE(Menu(), nullptr);
  const POINT middle = dialog_.ControlCentre(IDC_A_3);
  EXPECT_EQ(MenuRect().left, middle.x);
  EXPECT_EQ(MenuRect().top, middle.y);
}

}  // namespace
