// The manager owns the selection _XSETTINGS_S<screen> and keeps the settings in the property
// _XSETTINGS_SETTINGS of its window (host/sdl/desktop_contrast.h reads them). A manager that goes away
// between the two requests leaves an error that is caught here, not Xlib's default handler's.
#include "host/sdl/x11_desktop_theme.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <span>
#include <string>

#include "host/sdl/desktop_contrast.h"

namespace host {
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string X11GtkThemeName(Display* display) {
  std::string selectionName = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
  char* names[] = {selectionName.data(), const_cast<char*>("_XSETTINGS_SETTINGS")};
  Atom atoms[2] = {};
  if (!XInternAtoms(display, names, 2, False, atoms)) return {};
  const Window manager = XGetSelectionOwner(display, atoms[0]);
  if (manager == None) return {};
  XSync(display, False);
  const auto previousHandler = XSetErrorHandler(IgnoreError);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  constexpr long kMostWords = 64 * 1024;
  const int status = XGetWindowProperty(display, manager, atoms[1], 0, kMostWords, False, atoms[1], &type, &format,
                                        &count, &after, &data);
  XSync(display, False);
  XSetErrorHandler(previousHandler);
  std::string theme;
  if (status == Success && data != nullptr && format == 8) {
    theme = XSettingsString(std::span<const std::uint8_t>(data, count), "Net/ThemeName").value_or("");
  }
  if (data != nullptr) XFree(data);
  return theme;
}

}  // namespace host
