// Reads an X screen's size and the desktop's resources from the connection that SDL already holds,
// so that measuring them costs no connection of its own.
#include "host/sdl/x11_screen_dpi.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <memory>

namespace host {

float X11ScreenDpi(Display* display) {
  const int screen = DefaultScreen(display);
  const double diagonalPixels = std::hypot(DisplayWidth(display, screen), DisplayHeight(display, screen));
  const double diagonalMillimetres = std::hypot(DisplayWidthMM(display, screen), DisplayHeightMM(display, screen));
  if (diagonalMillimetres <= 0) return 0;
  constexpr double kMillimetresPerInch = 25.4;
  return static_cast<float>(diagonalPixels / (diagonalMillimetres / kMillimetresPerInch));
}

std::string X11ResourceDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return {};
  XrmInitialize();
  const std::unique_ptr<_XrmHashBucketRec, decltype(&XrmDestroyDatabase)> database(
      XrmGetStringDatabase(resources), XrmDestroyDatabase);
  if (!database) return {};
  char* type = nullptr;
  XrmValue value{};
  if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || value.addr == nullptr) return {};
  return std::string(value.addr);
}

}  // namespace host
