// Showing the dialog's frame at a whole multiple of its size on a screen of many dots per inch, so
// that it stays readable and its lines stay crisp: the factor the desktop's scale setting or the
// display's resolution calls for, the nearest-neighbour enlargement of a frame, and the way back
// from window to frame coordinates. The frame and everything drawn into it keep their own size;
// only what reaches the screen is enlarged.
#pragma once

#include <string>

#include "gdi/surface.h"

namespace host {

inline constexpr int kMaxFrameScale = 4;

// The whole factor for an enlargement of `factor`: 1 below 1.5 (or when it is 0, negative or not a
// number), otherwise the nearest whole number, halves up (1.5 gives 2, 2.5 gives 3), at most 4.
int FrameScaleForFactor(double factor);

// The factor for a display of `dpi` dots per inch, 96 being a factor of 1: 1 below 144 dpi.
int FrameScaleForDpi(float dpi);

// What the desktop says of its scale, each as it was found; an empty text where it says nothing.
struct DesktopScale {
  std::string resourceDpi;  // the X resource Xft.dpi, which desktops set from their scale setting
  std::string gdkScale;     // the environment's GDK_SCALE, a whole factor
  float screenDpi = 0;           // the screen's physical resolution; 0 when unknown
};

// The factor for the desktop: from Xft.dpi when it holds a resolution, else from GDK_SCALE when it
// holds a factor, else from the screen's physical resolution. A setting that holds no positive
// number is passed over.
int FrameScaleForDesktop(const DesktopScale& desktop);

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
