// The reason for an X screen that the program cannot draw on, in the screen's own terms.
#include "host/sdl/x11_screen_colours.h"

#include <cstdio>

namespace host {
namespace {

const char* ClassName(int visualClass) {
  switch (visualClass) {
    case StaticGray: return "StaticGray";
    case GrayScale: return "GrayScale";
    case StaticColor: return "StaticColor";
    case PseudoColor: return "PseudoColor";
    case TrueColor: return "TrueColor";
    case DirectColor: return "DirectColor";
    default: return "unknown";
  }
}

}  // namespace

std::string ScreenColoursReason(Display* display) {
  const int screen = DefaultScreen(display);
  char reason[256];
  std::snprintf(reason, sizeof reason,
                "the X screen's %d-bit colour (a %s visual) cannot be drawn in; start the X server with 16- or "
                "24-bit colour (Xvfb -screen 0 1024x768x24, Xvnc -depth 24)",
                DefaultDepth(display, screen), ClassName(DefaultVisual(display, screen)->c_class));
  return reason;
}

}  // namespace host
