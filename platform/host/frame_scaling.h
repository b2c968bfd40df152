// Showing the dialog's frame at a whole multiple of its size on a screen of many dots per inch, so
// that it stays readable and its lines stay crisp: the factor a display's resolution calls for, the
// nearest-neighbour enlargement of a frame, and the way back from window to frame coordinates. The
// frame and everything drawn into it keep their own size; only what reaches the screen is enlarged.
#pragma once

#include "gdi/surface.h"

namespace host {

inline constexpr int kMaxFrameScale = 4;

// The whole factor for a display of `dpi` dots per inch: 1 below 192 dpi (or when the resolution is
// unknown, 0 or not a number), otherwise dpi / 96 rounded to the nearest whole number, at most 4.
int FrameScaleForDpi(float dpi);

// `wanted` lowered, if need be, until a width x height frame enlarged by it fits in an area of
// areaWidth x areaHeight pixels (the screen's usable part); never below 1.
int FrameScaleThatFits(int wanted, int width, int height, int areaWidth, int areaHeight);

// The frame coordinate under window coordinate `windowCoordinate` when the frame is shown enlarged
// by `scale`: each block of `scale` window pixels is one frame pixel. Rounds towards minus infinity,
// so that a position just left of or above the window (the mouse held outside it) stays outside.
int FrameCoordinate(int windowCoordinate, int scale);

// Writes `frame` enlarged by `scale` into `target`, which must be scale x the frame's width and
// height: each frame pixel becomes a scale x scale block of the same colour.
void UpscaleFrame(const gdi::Surface& frame, int scale, const gdi::Surface& target);

}  // namespace host
