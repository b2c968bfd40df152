// The pixels that a device context draws into, and how the window half of the layer opens a device
// context on a window's part of them. A surface is 32-bit, top-down, one 0x00RRGGBB word a pixel.
#pragma once

#include <windows.h>

#include <cstdint>

#include "gdi/region.h"

namespace gdi {

struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from the start of one row to the start of the next
};

// A device context on `surface` whose coordinate (0, 0) lies at `origin` of the surface and whose
// drawing is clipped to `clip`, given in surface coordinates. It starts with the defaults that
// BeginPaint hands out. Close it with CloseWindowDC; until then `surface` must stay valid.
HDC OpenWindowDC(const Surface& surface, POINT origin, const Region& clip);
void CloseWindowDC(HDC dc);

// Converts between COLORREF (0x00BBGGRR) and a surface pixel (0x00RRGGBB).
constexpr std::uint32_t PixelFromColor(COLORREF colour) {
  return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr COLORREF ColorFromPixel(std::uint32_t pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

}  // namespace gdi
