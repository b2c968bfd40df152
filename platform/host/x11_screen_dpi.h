// The resolution that an X server gives for its whole screen, for when SDL reports none.
#pragma once

namespace host {

// Dots per inch along the diagonal of the X server's default screen (on the display that DISPLAY
// names), from its size in pixels and in millimetres; 0 when the server cannot be reached or does
// not say.
float X11ScreenDpi();

}  // namespace host
