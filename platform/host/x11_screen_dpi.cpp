// Asks the X server through a connection of its own, opened and closed here while SDL's stays
// open, so the server never sees its last client leave (an X server with no client left resets,
// and refuses connections while it does).
#include "host/x11_screen_dpi.h"

#include <X11/Xlib.h>

#include <cmath>

namespace host {

float X11ScreenDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  const int screen = DefaultScreen(display);
  const double diagonalPixels = std::hypot(DisplayWidth(display, screen), DisplayHeight(display, screen));
  const double diagonalMillimetres = std::hypot(DisplayWidthMM(display, screen), DisplayHeightMM(display, screen));
  XCloseDisplay(display);
  if (diagonalMillimetres <= 0) return 0;
  constexpr double kMillimetresPerInch = 25.4;
  return static_cast<float>(diagonalPixels / (diagonalMillimetres / kMillimetresPerInch));
}

}  // namespace host
