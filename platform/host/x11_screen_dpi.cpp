// Reads an X screen's size from the connection that SDL already holds, so that measuring it costs
// no connection of its own.
#include "host/x11_screen_dpi.h"

#include <X11/Xlib.h>

#include <cmath>

namespace host {

float X11ScreenDpi(Display* display) {
  const int screen = DefaultScreen(display);
  const double diagonalPixels = std::hypot(DisplayWidth(display, screen), DisplayHeight(display, screen));
  const double diagonalMillimetres = std::hypot(DisplayWidthMM(display, screen), DisplayHeightMM(display, screen));
  if (diagonalMillimetres <= 0) return 0;
  constexpr double kMillimetresPerInch = 25.4;
  return static_cast<float>(diagonalPixels / (diagonalMillimetres / kMillimetresPerInch));
}

}  // namespace host
