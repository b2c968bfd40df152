// The curves of the graph as sound: each curve drawn in the graph band is played from left to
// right, its height as pitch, one curve after another. Everything is read from the band's own
// pixels: a curve is the pixels of one strong colour (the axes, the text and the panel are black,
// white and greys). Its colour decides only its place among the others: the rows' colours, as the
// caller gives them, come first, in the rows' order. Both hosts play these same samples, so the page and the Linux window
// sound alike.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/surface.h"

namespace host {

inline constexpr int kCurveSoundRate = 22050;  // samples a second, one channel

// One curve found in a band: its colour, and for each of the band's columns its height there, from
// 0 at the band's bottom row to 1 at its top row, or a negative number where it has no pixel.
struct CurveTrace {
  std::uint32_t pixel = 0;  // 0x00RRGGBB
  std::vector<float> heights;
};

// The curves drawn in `band`, one for each strong colour of enough pixels: first those of the
// rows' colours (`rowPixels`, 0x00RRGGBB, first row first), in the rows' order, then any other,
// leftmost first. Inside a curve a gap of a few
// columns (another curve drawn over it) is bridged; a longer one stays a gap.
std::vector<CurveTrace> TraceCurves(const gdi::Surface& band, std::span<const std::uint32_t> rowPixels);

// The pitch, in hertz, of a height from 0 (the band's bottom) to 1 (its top): three octaves, evenly
// spread, from 110 Hz to 880 Hz.
double PitchOfHeight(double height);

// The sound of `band`'s curves as samples from -1 to 1 at kCurveSoundRate: each curve over the
// columns from the leftmost to the rightmost that any curve reaches, 10 ms a column, silent where
// it has no pixel, the curves in TraceCurves' order with a pause of 0.4 s between them. Without a
// curve, a short plain tone of 330 Hz, so that the key is never met with silence.
std::vector<float> CurveSound(const gdi::Surface& band, std::span<const std::uint32_t> rowPixels);

}  // namespace host
