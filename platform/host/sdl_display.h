// Starts SDL's video on a real display, never silently on one that shows nothing, and measures the
// display that a window is on.
#pragma once

#include <string>

struct SDL_Window;

namespace host {

// Starts SDL's video subsystem. Unless SDL_VIDEODRIVER names a driver, only drivers that show
// something to a person are tried (X11, Wayland, KMS/DRM), each only where its display can exist;
// SDL would otherwise fall back to its offscreen driver and the program would run unseen. On
// failure returns false with a one-line reason in `error`.
bool StartVideoOnDisplay(std::string& error);

struct DisplayMetrics {
  float dpi = 0;         // dots per inch along the diagonal; 0 when the display does not say
  int usableWidth = 0;   // the part of the display that windows may cover, in pixels
  int usableHeight = 0;
};

// Measures the display that `window` is on.
DisplayMetrics MeasureDisplayOf(SDL_Window* window);

}  // namespace host
