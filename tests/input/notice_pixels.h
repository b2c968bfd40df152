// Reading the reminder notice back from pixels: where its frame lies, and where its two lines of
// text put dark pixels. Shared by the notice's own tests and by the validation tests.
#pragma once

#include <windows.h>

#include <functional>

#include "support/literal_label_font.h"

// The notice for a client area 281 pixels wide at the top of the window, drawn by hand: the box
// from (5, 138) to (276, 173) (0.6 x 281 = 168.6), the lines of 43 and 23 characters at
// (8, 141) and (8, 153), in the label font on white.
inline void DrawNoticeByHand(HDC dc, const char* firstLine, const char* secondLine) {
  HFONT font = CreateLiteralLabelFont(12);
  HGDIOBJ kept = SelectObject(dc, font);
  SetBkColor(dc, RGB(255, 255, 255));
  Rectangle(dc, 5, 138, 276, 173);
  TextOutA(dc, 8, 141, firstLine, 43);
  TextOutA(dc, 8, 153, secondLine, 23);
  SelectObject(dc, kept);
  DeleteObject(font);
}

// A pixel as the text's glyphs leave it: grey, and darker than mid-grey. Smoothed glyph edges
// count too, so nothing here depends on the rasterizer's antialiasing.
inline bool IsInk(COLORREF color) {
  return color != CLR_INVALID && GetRValue(color) < 0x80 && GetRValue(color) == GetGValue(color) &&
         GetGValue(color) == GetBValue(color);
}

// The bounding box of the ink inside `area` (half-open); all zero when there is none.
inline RECT InkBounds(const std::function<COLORREF(int, int)>& pixel, RECT area) {
  RECT bounds{0, 0, 0, 0};
  bool any = false;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!IsInk(pixel(x, y))) continue;
      if (!any) bounds = RECT{x, y, x + 1, y + 1};
      bounds.left = x < bounds.left ? x : bounds.left;
      bounds.right = x + 1 > bounds.right ? x + 1 : bounds.right;
      bounds.top = y < bounds.top ? y : bounds.top;
      bounds.bottom = y + 1 > bounds.bottom ? y + 1 : bounds.bottom;
      any = true;
    }
  }
  return bounds;
}
