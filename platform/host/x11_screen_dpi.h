// The resolution that an X server gives for its whole screen, for when SDL reports none.
#pragma once

struct _XDisplay;

namespace host {

// Dots per inch along the diagonal of the default screen of the X display that `display` is
// connected to, from its size in pixels and in millimetres (both sent with the connection's set-up,
// so nothing is asked of the server); 0 when the server does not say.
float X11ScreenDpi(_XDisplay* display);

}  // namespace host
