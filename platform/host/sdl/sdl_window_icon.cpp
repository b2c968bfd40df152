// Gives an SDL window the program's icon from the linked-in RGBA pixels. SDL copies the pixels, so
// the surface that wraps them lives only for the call.
#include "host/sdl/sdl_window_icon.h"

namespace host {

void ShowWindowIcon(SDL_Window* window) {
  const int side = layer_window_icon_side;
  // SDL takes a non-const pointer but only reads the pixels of a surface made from them.
  void* pixels = const_cast<unsigned char*>(layer_window_icon_rgba);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace host
