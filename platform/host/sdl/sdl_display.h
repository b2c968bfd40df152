// Starts SDL's video on a real display, never silently on one that shows nothing, and measures the
// display that a window is on.
#pragma once

#include <optional>
#include <string>

#include "gdi/high_contrast.h"
#include "host/sdl/frame_scaling.h"

struct SDL_Window;
struct _XDisplay;

namespace host {

// Starts SDL's video subsystem. Unless SDL_VIDEODRIVER names a driver, only drivers that show
// something to a person are tried (X11, Wayland, KMS/DRM), each only where its display can exist;
// SDL would otherwise fall back to its offscreen driver and the program would run unseen. On
// failure returns false with a one-line reason in `error`.
bool StartVideoOnDisplay(std::string& error);

// Dots per inch along the diagonal of the display that `window` is on; 0 when it does not say.
float DisplayDpiOf(SDL_Window* window);

// What the desktop that `window` is shown on says of its scale: its Xft.dpi (on X11), the
// environment's GDK_SCALE and the display's physical resolution.
DesktopScale DesktopScaleOf(SDL_Window* window);

// The pair the desktop asks for high contrast in, as GTK programs learn it before their first
// frame: GTK_THEME, else the theme that XSETTINGS names (on X11); nothing for a normal theme.
std::optional<gdi::ContrastPair> DesktopContrastOf(SDL_Window* window);

// The X display connection of a window shown through X11; null for any other windowing system.
_XDisplay* X11DisplayOf(SDL_Window* window);

// Whether GTK_THEME names a theme, which then decides alone.
bool GtkThemeIsSet();

struct UsableArea {
  int width = 0;
  int height = 0;
};

// The part of the display that `window` is on that windows may cover, in pixels; unbounded when
// SDL cannot say. Asking it takes round trips to an X server.
UsableArea UsableAreaOf(SDL_Window* window);

}  // namespace host
