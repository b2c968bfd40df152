// The classic grey face colours of dialogs and 3-D controls, and one lasting brush for each of
// them. The brushes are stock-like: deleting one does nothing and they are not counted as live.
#include <windows.h>

#include <array>

#include "gdi/object_table.h"

namespace {

constexpr int kColorCount = COLOR_3DLIGHT + 1;

constexpr COLORREF kFace = RGB(212, 208, 200);

constexpr std::array<COLORREF, kColorCount> kSystemColors = {
    RGB(212, 208, 200),  // 0 COLOR_SCROLLBAR
    RGB(58, 110, 165),   // 1 COLOR_BACKGROUND
    RGB(10, 36, 106),    // 2 COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // 3 COLOR_INACTIVECAPTION
    kFace,               // 4 COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // 6 COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // 7 COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // 9 COLOR_CAPTIONTEXT
    kFace,               // 10 COLOR_ACTIVEBORDER
    kFace,               // 11 COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // 12 COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    kFace,               // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // 19 COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    kFace,               // COLOR_3DLIGHT
};

}  // namespace

DWORD WINAPI GetSysColor(int index) {
  if (index < 0 || index >= kColorCount) return 0;
  return kSystemColors[static_cast<std::size_t>(index)];
}

HBRUSH WINAPI GetSysColorBrush(int index) {
  if (index < 0 || index >= kColorCount) return nullptr;
  static std::array<HGDIOBJ, kColorCount> brushes{};
  HGDIOBJ& brush = brushes[static_cast<std::size_t>(index)];
  if (!brush) {
    gdi::ObjectSlot* slot = nullptr;
    brush = gdi::AllocateObject(gdi::ObjectKind::Brush, true, &slot);
    slot->brush = {kSystemColors[static_cast<std::size_t>(index)], false};
  }
  return static_cast<HBRUSH>(brush);
}
