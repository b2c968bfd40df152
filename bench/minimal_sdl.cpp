// The floor for the program's start: the least an SDL2 program does to show one frame of the main
// dialog's size through the plain window surface, then wait to be closed. It draws one flat colour
// (the dialog's face) at the top-left corner of the screen, where the program opens its window too.
// Like the program, it never has libdbus launch a session bus where the session has none, so that
// a start without one costs both the same.
#include <SDL.h>

#include "host/session/session_bus.h"

namespace {

constexpr int kClientWidth = 281;
constexpr int kClientHeight = 479;

void ShowFrame(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xF0, 0xF0, 0xF0));
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int, char**) {
  host::KeepToTheDesktopsSessionBus();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("SDL_Init: %s", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("grafexp", 0, 0, kClientWidth, kClientHeight, SDL_WINDOW_SHOWN);
  if (!window) {
    SDL_Log("SDL_CreateWindow: %s", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  ShowFrame(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) ShowFrame(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
