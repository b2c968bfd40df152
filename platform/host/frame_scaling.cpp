// The enlargement works a row at a time: one frame row is widened into the first of its target rows
// and then copied whole to the others, so no pixel's position is ever divided out.
#include "host/frame_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace host {

int FrameScaleForDpi(float dpi) {
  constexpr float kBaseDpi = 96.0F;
  if (!(dpi >= 2 * kBaseDpi)) return 1;
  return static_cast<int>(std::min(std::lround(dpi / kBaseDpi), static_cast<long>(kMaxFrameScale)));
}

int FrameScaleThatFits(int wanted, int width, int height, int areaWidth, int areaHeight) {
  int scale = wanted;
  while (scale > 1 && (width * scale > areaWidth || height * scale > areaHeight)) --scale;
  return std::max(scale, 1);
}

int FrameCoordinate(int windowCoordinate, int scale) {
  const int quotient = windowCoordinate / scale;
  return windowCoordinate % scale < 0 ? quotient - 1 : quotient;
}

void UpscaleFrame(const gdi::Surface& frame, int scale, const gdi::Surface& target) {
  const std::size_t targetRowBytes = static_cast<std::size_t>(target.width) * sizeof(std::uint32_t);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* source = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    std::uint32_t* firstRow = target.pixels + static_cast<std::ptrdiff_t>(y) * scale * target.stride;
    std::uint32_t* out = firstRow;
    for (int x = 0; x < frame.width; ++x) out = std::fill_n(out, scale, source[x]);
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(firstRow + static_cast<std::ptrdiff_t>(copy) * target.stride, firstRow, targetRowBytes);
    }
  }
}

}  // namespace host
