// The enlargement works a row at a time: one frame row is widened into the first of its target rows
// and then copied whole to the others, so no pixel's position is ever divided out. The desktop's
// settings are read as plain decimal numbers, whatever the process's locale.
#include "host/sdl/frame_scaling.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace host {
namespace {

constexpr double kBaseDpi = 96.0;

// The positive number that a setting's text holds, spaces around it allowed; nothing otherwise.
std::optional<double> PositiveNumberIn(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  text = text.substr(first, last - first + 1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int FrameScaleForFactor(double factor) {
  if (!(factor >= 1.5)) return 1;
  return static_cast<int>(std::min(std::floor(factor + 0.5), static_cast<double>(kMaxFrameScale)));
}

int FrameScaleForDpi(float dpi) { return FrameScaleForFactor(dpi / kBaseDpi); }

int FrameScaleForDesktop(const DesktopScale& desktop) {
  if (const std::optional<double> dpi = PositiveNumberIn(desktop.resourceDpi)) {
    return FrameScaleForFactor(*dpi / kBaseDpi);
  }
  if (const std::optional<double> factor = PositiveNumberIn(desktop.gdkScale)) return FrameScaleForFactor(*factor);
  return FrameScaleForDpi(desktop.screenDpi);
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
