// What an X server tells of its screen's resolution and of the desktop's chosen one, from the
// connection that SDL already holds.
#pragma once

#include <string>

struct _XDisplay;

namespace host {

// Dots per inch along the diagonal of the default screen of the X display that `display` is
// connected to, from its size in pixels and in millimetres (both sent with the connection's set-up,
// so nothing is asked of the server); 0 when the server does not say.
float X11ScreenDpi(_XDisplay* display);

// The value of the X resource Xft.dpi, the resolution that the desktop's scale setting asks of
// programs (GNOME, KDE, Xfce and Cinnamon set 192 for 200 %), as its text; empty when not set. Read
// from the resources that the connection's start fetched, so nothing more is asked of the server.
std::string X11ResourceDpi(_XDisplay* display);

}  // namespace host
