// The dialog's client area as the screen shows it, in the layer's surface format: a 32-bit
// top-down DIB copied from the client area, 0x00RRGGBB a pixel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi/surface.h"

namespace win32 {

struct ClientPixels {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;

  gdi::Surface Surface() { return {pixels.data(), width, height, width}; }
};

ClientPixels ReadClientPixels(HWND dialog);

}  // namespace win32
