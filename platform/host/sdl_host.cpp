// The host of a real window through SDL2: one fixed-size window at the top-left corner of the
// screen, shown through SDL's plain window surface (no renderer, no GL, so the process stays small),
// its input translated into the layer's events, and the system clipboard.
#include "host/sdl_host.h"

#include <SDL.h>

#include <utility>

#include "host/sdl_display.h"
#include "host/sdl_events.h"

namespace host {
namespace {

class SdlHost final : public Host {
 public:
  ~SdlHost() override { Close(); }

  bool Open(const std::string& titleUtf8, int width, int height, std::string& error) override {
    Close();
    // SDL's default window surface goes through GL, which alone costs about 100 MB of memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is the dialog's decision, taken from CloseRequested, not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!StartVideoOnDisplay(error)) return false;
    window_ = SDL_CreateWindow(titleUtf8.c_str(), 0, 0, width, height, SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
      error = std::string("the window could not be created (") + SDL_GetError() + ")";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    state_ = {};
    SDL_StartTextInput();
    return true;
  }

  void Present(const gdi::Surface& frame) override {
    if (window_ == nullptr) return;
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels, frame.width, frame.height, 32,
                                                             frame.stride * 4, SDL_PIXELFORMAT_XRGB8888);
    if (source == nullptr) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, screen, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
  }

  bool WaitEvent(Event& event) override {
    if (window_ == nullptr) return false;
    SDL_Event sdlEvent;
    while (SDL_WaitEvent(&sdlEvent) != 0) {
      if (std::optional<Event> translated = TranslateSdlEvent(sdlEvent, state_)) {
        event = std::move(*translated);
        return true;
      }
    }
    return false;
  }

  std::string ClipboardTextUtf8() override {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
  }

  void SetClipboardTextUtf8(const std::string& textUtf8) override { SDL_SetClipboardText(textUtf8.c_str()); }

  void Close() override {
    if (window_ == nullptr) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

 private:
  SDL_Window* window_ = nullptr;
  SdlWindowState state_;
};

}  // namespace

std::unique_ptr<Host> CreateSdlHost() { return std::make_unique<SdlHost>(); }

}  // namespace host
