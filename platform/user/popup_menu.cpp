// The popup menu (see popup_menu.h): a child window of the owner's dialog, created last so that it
// is painted over every control, with the input that the event pump hands it while it is open.
// Its measures are the system's at 96 dpi: a 1-pixel frame in the shadow colour, 2 pixels of
// margin, items 16 pixels high (more if the font needs it) with their text 15 pixels in from the
// item's left and right, separators 9 pixels high with their etched line 4 pixels down.
#include "user/popup_menu.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "gdi/rect.h"
#include "text/cp1252.h"
#include "user/input_state.h"
#include "user/window_tree.h"

namespace user {
namespace {

constexpr int kFrame = 1;
constexpr int kMargin = 2;
constexpr int kTextIndent = 15;
constexpr int kMinItemHeight = 16;
constexpr int kSeparatorHeight = 9;
constexpr int kSeparatorLine = 4;
constexpr int kNone = -1;

struct MenuEntry {
  WORD id = 0;
  bool enabled = false;
  std::string label;     // the text without its '&' marks
  int mnemonic = kNone;  // the index in `label` of the underlined character
  RECT rect{};           // in the menu's client coordinates
  bool IsSeparator() const { return id == 0; }
};

struct OpenMenu {
  HWND window = nullptr;
  HWND owner = nullptr;
  HFONT font = nullptr;
  std::vector<MenuEntry> entries;
  int highlighted = kNone;
};

std::unique_ptr<OpenMenu>& Current() {
  static std::unique_ptr<OpenMenu> menu;
  return menu;
}

MenuEntry EntryOf(const PopupMenuItem& item) {
  MenuEntry entry;
  entry.id = item.id;
  entry.enabled = item.enabled;
  for (const char* c = item.text ? item.text : ""; *c; ++c) {
    if (*c == '&' && c[1] != '\0') {
      ++c;
      if (*c != '&' && entry.mnemonic == kNone) entry.mnemonic = static_cast<int>(entry.label.size());
    }
    entry.label += *c;
  }
  return entry;
}

int TextWidth(HDC dc, const std::string& text, std::size_t count) {
  SIZE size{};
  if (count > 0) GetTextExtentPoint32A(dc, text.data(), static_cast<int>(count), &size);
  return size.cx;
}

// Lays the entries out from the top and returns the menu's size.
SIZE LayOut(std::vector<MenuEntry>& entries, HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  int widest = 0;
  for (const MenuEntry& entry : entries) widest = std::max(widest, TextWidth(dc, entry.label, entry.label.size()));
  if (previous) SelectObject(dc, previous);
  DeleteDC(dc);

  const int itemHeight = std::max<int>(kMinItemHeight, metrics.tmHeight + 4);
  const int width = 2 * (kFrame + kMargin + kTextIndent) + widest;
  int top = kFrame + kMargin;
  for (MenuEntry& entry : entries) {
    const int height = entry.IsSeparator() ? kSeparatorHeight : itemHeight;
    entry.rect = RECT{kFrame + kMargin, top, width - kFrame - kMargin, top + height};
    top += height;
  }
  return SIZE{width, top + kMargin + kFrame};
}

// Where the menu goes in the dialog's client area: at the point, or flipped to its other side
// where the dialog's edge is in the way, and never off the dialog's top-left.
POINT Placement(const Window& dialog, POINT at, SIZE size) {
  const int width = ClientWidth(dialog);
  const int height = ClientHeight(dialog);
  if (at.x + size.cx > width) at.x -= size.cx;
  if (at.y + size.cy > height) at.y -= size.cy;
  return POINT{std::max<LONG>(at.x, 0), std::max<LONG>(at.y, 0)};
}

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void PaintEntry(HDC dc, const MenuEntry& entry, bool highlighted, const TEXTMETRICA& metrics) {
  const RECT& r = entry.rect;
  if (entry.IsSeparator()) {
    const int y = r.top + kSeparatorLine;
    const RECT shadow{r.left + 1, y, r.right - 1, y + 1};
    const RECT light{r.left + 1, y + 1, r.right - 1, y + 2};
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    return;
  }
  if (highlighted) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  const COLORREF colour = GetSysColor(!entry.enabled ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  SetTextColor(dc, colour);
  const int x = r.left + kTextIndent;
  const int y = r.top + (r.bottom - r.top - metrics.tmHeight) / 2;
  TextOutA(dc, x, y, entry.label.data(), static_cast<int>(entry.label.size()));
  if (entry.mnemonic != kNone) {
    const std::size_t at = static_cast<std::size_t>(entry.mnemonic);
    const int left = x + TextWidth(dc, entry.label, at);
    const int right = x + TextWidth(dc, entry.label, at + 1);
    const int baseline = y + metrics.tmAscent;
    FillWith(dc, RECT{left, baseline + 1, right, baseline + 2}, colour);
  }
}

void Paint(HWND window, const OpenMenu& menu) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
  InflateRect(&client, -kFrame, -kFrame);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  HGDIOBJ previous = menu.font ? SelectObject(dc, menu.font) : nullptr;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < menu.entries.size(); ++i) {
    PaintEntry(dc, menu.entries[i], static_cast<int>(i) == menu.highlighted, metrics);
  }
  if (previous) SelectObject(dc, previous);
  EndPaint(window, &paint);
}

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<OpenMenu>& menu = Current();
  switch (message) {
    case WM_PAINT:
      if (menu && menu->window == window) {
        Paint(window, *menu);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The menu, if it is open and its window still exists (the dialog may have gone with it).
OpenMenu* LiveMenu() {
  std::unique_ptr<OpenMenu>& menu = Current();
  if (menu && !FindWindowRecord(menu->window)) menu.reset();
  return menu.get();
}

// Closes the menu; with a chosen item, then tells the owner.
void Close(WORD chosen) {
  std::unique_ptr<OpenMenu> menu = std::move(Current());
  if (!menu) return;
  if (const Window* record = FindWindowRecord(menu->window)) {
    InvalidateRect(record->parent, &record->rect, TRUE);
    DestroyWindow(menu->window);
  }
  if (chosen != 0 && FindWindowRecord(menu->owner)) {
    SendMessageA(menu->owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  }
}

void Highlight(OpenMenu& menu, int index) {
  if (menu.highlighted == index) return;
  menu.highlighted = index;
  InvalidateRect(menu.window, nullptr, FALSE);
}

// An item chosen by the pointer or Enter: a greyed one closes the menu without a choice.
void Choose(const OpenMenu& menu, int index) {
  const MenuEntry& entry = menu.entries[static_cast<std::size_t>(index)];
  Close(entry.enabled ? entry.id : 0);
}

// The item under (x, y) of the dialog's client area, or kNone; `inside` tells whether the point
// is on the menu at all.
int EntryAt(const OpenMenu& menu, int x, int y, bool& inside) {
  const RECT& place = FindWindowRecord(menu.window)->rect;
  inside = gdi::Contains(place, x, y);
  const POINT at{x - place.left, y - place.top};
  for (std::size_t i = 0; i < menu.entries.size(); ++i) {
    const MenuEntry& entry = menu.entries[i];
    if (!entry.IsSeparator() && gdi::Contains(entry.rect, at.x, at.y)) return static_cast<int>(i);
  }
  return kNone;
}

// The next item that is not a separator, from `from` onwards in `step`'s direction, wrapping.
int Step(const OpenMenu& menu, int from, int step) {
  const int count = static_cast<int>(menu.entries.size());
  int index = from;
  for (int tried = 0; tried < count; ++tried) {
    index = index == kNone ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
    if (!menu.entries[static_cast<std::size_t>(index)].IsSeparator()) return index;
  }
  return kNone;
}

// A typed mnemonic: the one item that has it is chosen; of several, the next gets the highlight.
// Mnemonics come as typed text, as the system's menus take them from WM_CHAR, so the character of
// the key that closed the menu cannot reach the control under it.
void PressMnemonic(OpenMenu& menu, unsigned char typed) {
  const int key = std::toupper(typed);
  std::vector<int> matching;
  for (std::size_t i = 0; i < menu.entries.size(); ++i) {
    const MenuEntry& entry = menu.entries[i];
    if (entry.mnemonic == kNone) continue;
    const char c = entry.label[static_cast<std::size_t>(entry.mnemonic)];
    if (std::toupper(static_cast<unsigned char>(c)) == key) matching.push_back(static_cast<int>(i));
  }
  if (matching.size() == 1) {
    Choose(menu, matching.front());
  } else if (!matching.empty()) {
    const auto next = std::upper_bound(matching.begin(), matching.end(), menu.highlighted);
    Highlight(menu, next == matching.end() ? matching.front() : *next);
  }
}

void PressKey(OpenMenu& menu, int key) {
  switch (key) {
    case VK_DOWN:
      Highlight(menu, Step(menu, menu.highlighted, 1));
      return;
    case VK_UP:
      Highlight(menu, Step(menu, menu.highlighted, -1));
      return;
    case VK_RETURN:
      if (menu.highlighted == kNone) {
        Close(0);
      } else {
        Choose(menu, menu.highlighted);
      }
      return;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10:
      Close(0);
      return;
  }
}

// Returns whether the menu took the event; a press outside closes it and goes on to the dialog.
bool TakeMouse(OpenMenu& menu, const host::Event& event) {
  bool inside = false;
  const int index = EntryAt(menu, event.x, event.y, inside);
  switch (event.kind) {
    case host::EventKind::MouseMove:
      if (inside || menu.highlighted != kNone) Highlight(menu, index);
      return true;
    case host::EventKind::MouseDown:
      if (!inside) {
        Close(0);
        return false;
      }
      Highlight(menu, index);
      return true;
    default:  // a release: on a greyed item it does nothing, the menu stays
      if (index != kNone && menu.entries[static_cast<std::size_t>(index)].enabled) Choose(menu, index);
      return true;
  }
}

}  // namespace

void OpenPopupMenu(HWND owner, POINT screenPoint, std::span<const PopupMenuItem> items, HFONT font) {
  Close(0);
  Window* ownerRecord = FindWindowRecord(owner);
  if (!ownerRecord || items.empty()) return;
  Window& dialog = TopLevelOf(*ownerRecord);

  auto menu = std::make_unique<OpenMenu>();
  menu->owner = owner;
  menu->font = font;
  for (const PopupMenuItem& item : items) menu->entries.push_back(EntryOf(item));
  const SIZE size = LayOut(menu->entries, font);
  const POINT at = Placement(dialog, POINT{screenPoint.x - dialog.rect.left, screenPoint.y - dialog.rect.top}, size);

  auto window = std::make_unique<Window>();
  window->style = WS_CHILD | WS_VISIBLE;
  window->rect = RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
  window->parent = dialog.handle;
  window->windowProc = MenuWindowProc;
  menu->window = AddWindow(std::move(window));
  if (!menu->window) return;
  InvalidateRect(menu->window, nullptr, FALSE);
  Current() = std::move(menu);
}

HWND OpenPopupMenuWindow() {
  const OpenMenu* menu = LiveMenu();
  return menu ? menu->window : nullptr;
}

bool PopupMenuTakesEvent(const host::Event& event) {
  OpenMenu* menu = LiveMenu();
  if (!menu) return false;
  switch (event.kind) {
    case host::EventKind::MouseDown:
    case host::EventKind::MouseUp:
    case host::EventKind::MouseMove:
      return TakeMouse(*menu, event);
    case host::EventKind::KeyDown:
      NoteKeyEvent(event);
      PressKey(*menu, event.key);
      return true;
    case host::EventKind::KeyUp:
      NoteKeyEvent(event);
      return true;
    case host::EventKind::Text:
      for (const char typed : text::Cp1252FromUtf8(event.text)) {
        if (LiveMenu() != menu) break;  // the menu closed on a mnemonic: the rest is dropped
        PressMnemonic(*menu, static_cast<unsigned char>(typed));
      }
      return true;
    case host::EventKind::CloseRequested:
    case host::EventKind::Minimized:
    case host::EventKind::Deactivated:
    case host::EventKind::Accessible:
    case host::EventKind::Quit:
      Close(0);
      return false;
    case host::EventKind::Exposed:
    case host::EventKind::Restored:
    case host::EventKind::Activated:
    case host::EventKind::Contrast:
      return false;
  }
  return false;
}

}  // namespace user
