// The pixels that a device context draws into. A surface is 32-bit, top-down, one 0x00RRGGBB word
// a pixel.
#pragma once

#include <windows.h>

#include <cstdint>

namespace gdi {

struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from the start of one row to the start of the next
};

// The whole surface as a rectangle.
constexpr RECT BoundsOf(const Surface& surface) { return RECT{0, 0, surface.width, surface.height}; }

// Converts between COLORREF (0x00BBGGRR) and a surface pixel (0x00RRGGBB).
constexpr std::uint32_t PixelFromColor(COLORREF color) {
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
constexpr COLORREF ColorFromPixel(std::uint32_t pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

}  // namespace gdi
