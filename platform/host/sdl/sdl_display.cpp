// Chooses SDL's video driver. The offscreen, dummy and evdev drivers are left to whoever asks for
// them by name (a test may); a person starting the program without a display gets an error instead.
// Reads a display's resolution as SDL reports it or, where SDL has none for an X display, as the X
// server gives it for its whole screen, the desktop's scale settings, and the part of the display
// that windows may cover.
#include "host/sdl/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "host/environment.h"
#include "host/sdl/desktop_contrast.h"
#include "host/sdl/x11_desktop_theme.h"
#include "host/sdl/x11_screen_colours.h"
#include "host/sdl/x11_screen_dpi.h"

namespace host {
namespace {

// Whether a driver can reach a display from this environment. Wayland's client library complains
// on stderr when it has no runtime directory to look in, so it is not asked then.
bool DriverMayShowSomething(std::string_view driver) {
  if (driver == "x11") return EnvironmentHas("DISPLAY");
  if (driver == "wayland") return EnvironmentHas("WAYLAND_DISPLAY") || EnvironmentHas("XDG_RUNTIME_DIR");
  return driver == "KMSDRM";
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// SDL refuses an X server that it reaches when the screen's colours are none it can draw in (an
// 8-bit palette); only then is the server asked about its screen.
std::string X11FailureReason() {
  const std::string unreachable = std::string("X display ") + std::getenv("DISPLAY") + " cannot be reached";
  if (std::string_view(SDL_GetError()) != "No available displays") return unreachable;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return unreachable;
  std::string reason = ScreenColoursReason(display);
  XCloseDisplay(display);
  return reason;
}

std::string FailureReason(std::string_view driver) {
  if (driver == "x11") return X11FailureReason();
  return std::string(driver) + ": " + SDL_GetError();
}

int DisplayIndexOf(SDL_Window* window) {
  const int index = SDL_GetWindowDisplayIndex(window);
  return index < 0 ? 0 : index;
}

float DiagonalDpi(int display) {
  float dpi = 0;
  return SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 ? dpi : 0;
}

}  // namespace

Display* X11DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

float DisplayDpiOf(SDL_Window* window) {
  const float dpi = DiagonalDpi(DisplayIndexOf(window));
  if (dpi > 0) return dpi;
  // SDL takes an X display's resolution from RandR's size of each output in millimetres, and has
  // none where the outputs do not tell it (a virtual X server such as Xvfb, many remote desktops);
  // the size of the whole screen is what such a server was set up with.
  Display* x11 = X11DisplayOf(window);
  return x11 != nullptr ? X11ScreenDpi(x11) : 0;
}

DesktopScale DesktopScaleOf(SDL_Window* window) {
  DesktopScale desktop;
  if (Display* x11 = X11DisplayOf(window)) desktop.resourceDpi = X11ResourceDpi(x11);
  if (const char* gdkScale = std::getenv("GDK_SCALE")) desktop.gdkScale = gdkScale;
  desktop.screenDpi = DisplayDpiOf(window);
  return desktop;
}

bool GtkThemeIsSet() { return EnvironmentHas("GTK_THEME"); }

std::optional<gdi::ContrastPair> DesktopContrastOf(SDL_Window* window) {
  if (GtkThemeIsSet()) return ContrastOfGtkTheme(std::getenv("GTK_THEME"));
  Display* x11 = X11DisplayOf(window);
  return x11 != nullptr ? ContrastOfGtkTheme(X11GtkThemeName(x11)) : std::nullopt;
}

UsableArea UsableAreaOf(SDL_Window* window) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(DisplayIndexOf(window), &usable) != 0) return {INT_MAX, INT_MAX};
  return {usable.w, usable.h};
}

bool StartVideoOnDisplay(std::string& error) {
  if (EnvironmentHas("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = OneLine(std::string("no display could be opened (") + SDL_GetError() + ")");
    return false;
  }
  // The reason given is the first windowing system's that failed: a console's KMS/DRM failing
  // says nothing to someone whose X display is out of reach.
  std::string reason;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    const std::string_view driver = name;
    if (!DriverMayShowSomething(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (reason.empty() && driver != "KMSDRM") reason = FailureReason(driver);
  }
  if (reason.empty()) reason = "DISPLAY is not set";
  error = OneLine("no display could be opened (" + reason + ")");
  return false;
}

}  // namespace host
