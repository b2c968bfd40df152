// The icon that the SDL host gives its window. The program's build links in the picture, made from
// the program's icon drawing: side × side pixels, four bytes each (red, green, blue, alpha), row by row.
#pragma once

#include <SDL.h>

extern "C" const unsigned char layer_window_icon_rgba[];
extern "C" const int layer_window_icon_side;

namespace host {

// Gives `window` the linked-in picture as its icon (on X11, the window's _NET_WM_ICON).
void ShowWindowIcon(SDL_Window* window);

}  // namespace host
