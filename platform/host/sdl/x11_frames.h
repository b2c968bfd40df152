// The frame on an X screen whose colours SDL's window surface cannot take: an 8-bit screen (its
// colours through a palette, or packed in an order SDL has no format for) or a 30-bit one. There
// the window is made on a TrueColor visual of the screen, and the frame is converted to that
// visual's pixels here and sent with Xlib over SDL's own connection. On every other screen SDL's
// surface shows the frame, and nothing here costs more than one look at the display's format.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

namespace host {

// Has SDL make its windows on the X screen's TrueColor visual rather than a DirectColor one of the
// same depth. Changes the environment: call it first thing in main, before any other thread is
// started.
void PreferTrueColorVisuals();

// A hidden window, made as SDL_CreateWindow makes it, on a visual that the frame can be shown on:
// the display's own where SDL's surface takes its format, otherwise the X screen's TrueColor visual
// of the most colours. Null, with a one-line reason in `error` that names the screen's depth and
// what to do about it, where there is none.
SDL_Window* CreateWindowForFrames(const char* titleUtf8, int width, int height, std::string& error);

// The window's pixels, kept here as the frame's and sent converted to its visual.
class X11Frames {
 public:
  // For a window made by CreateWindowForFrames, once it has its final size; null where SDL's own
  // window surface shows the frame.
  static std::unique_ptr<X11Frames> For(SDL_Window* window);
  virtual ~X11Frames() = default;

  // The window's pixels as 0x00RRGGBB, where a present copies the parts it sends.
  virtual SDL_Surface& Surface() = 0;
  // Converts those parts of Surface() to the window's pixels and sends them to the X server.
  virtual void Send(std::span<const SDL_Rect> parts) = 0;
};

}  // namespace host
