// What to tell a person whose X screen's colours the program cannot draw in.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace host {

// One line that names the screen's depth and visual and says to start the X server with 16- or
// 24-bit colour.
std::string ScreenColoursReason(Display* display);

}  // namespace host
