// The GTK theme's name as the desktop's settings daemon publishes it over XSETTINGS, read from the
// connection that SDL already holds.
#pragma once

#include <string>

struct _XDisplay;

namespace host {

// Net/ThemeName from the XSETTINGS manager of the display's default screen; empty where no manager
// runs or it names no theme. A few round trips to the server, no wait on any other process.
std::string X11GtkThemeName(_XDisplay* display);

}  // namespace host
