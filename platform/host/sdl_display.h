// Starts SDL's video on a real display, never silently on one that shows nothing.
#pragma once

#include <string>

namespace host {

// Starts SDL's video subsystem. Unless SDL_VIDEODRIVER names a driver, only drivers that show
// something to a person are tried (X11, Wayland, KMS/DRM), each only where its display can exist;
// SDL would otherwise fall back to its offscreen driver and the program would run unseen. On
// failure returns false with a one-line reason in `error`.
bool StartVideoOnDisplay(std::string& error);

}  // namespace host
