// Windows on X visuals that SDL's surface has no format for. TrueColor visuals are taken because
// their pixels mean fixed colours: a DirectColor one takes its colours from a colormap that SDL
// fills as if each colour had as many levels as the map has entries, which shows a 16-bit screen's
// colours off and an 8-bit one's black as blue once the window's colormap is installed. Only
// visuals whose every bit is colour are taken: one with alpha bits would show the window
// see-through where a compositor honours them.
#include "host/sdl/x11_frames.h"
#include "host/sdl/x11_screen_colours.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace host {
namespace {

// Whether SDL's window surface draws in a format: one of its own with colours in the pixels, not
// indices into a palette that SDL never gives the X server.
bool SurfaceTakes(Uint32 format) { return format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(format); }

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

X11Window X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

std::optional<XVisualInfo> VisualOf(const X11Window& x11) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x11.display, x11.window, &attributes)) return std::nullopt;
  XVisualInfo pattern{};
  pattern.visualid = XVisualIDFromVisual(attributes.visual);
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(x11.display, VisualIDMask, &pattern, &count);
  if (found == nullptr) return std::nullopt;
  const XVisualInfo visual = found[0];
  XFree(found);
  return visual;
}

int ColourBits(const XVisualInfo& visual) {
  return std::popcount(visual.red_mask | visual.green_mask | visual.blue_mask);
}

// The screen's TrueColor visual of the most colours, all of whose bits are colour; of several
// alike, the screen's default one.
std::optional<XVisualInfo> RichestTrueColor(Display* display) {
  XVisualInfo pattern{};
  pattern.screen = DefaultScreen(display);
  pattern.c_class = TrueColor;
  const VisualID defaultVisual = XVisualIDFromVisual(DefaultVisual(display, pattern.screen));
  int count = 0;
  XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &pattern, &count);
  std::optional<XVisualInfo> richest;
  for (int i = 0; i < count; ++i) {
    const XVisualInfo& visual = visuals[i];
    if (ColourBits(visual) != visual.depth) continue;
    if (!richest || visual.depth > richest->depth ||
        (visual.depth == richest->depth && visual.visualid == defaultVisual)) {
      richest = visual;
    }
  }
  if (visuals != nullptr) XFree(visuals);
  return richest;
}

// The visual's pixel bits for each of a colour's 256 levels, rounded to the nearest it has.
std::array<unsigned long, 256> LevelsIn(unsigned long mask) {
  std::array<unsigned long, 256> levels{};
  if (mask == 0) return levels;
  const int shift = std::countr_zero(mask);
  const unsigned long most = mask >> shift;
  for (unsigned long level = 0; level < levels.size(); ++level) levels[level] = (level * most + 127) / 255 << shift;
  return levels;
}

class VisualFrames final : public X11Frames {
 public:
  VisualFrames(X11Window x11, const XVisualInfo& visual, GC gc, XImage* image, SDL_Surface* surface)
      : x11_(x11), gc_(gc), image_(image), surface_(surface), red_(LevelsIn(visual.red_mask)),
        green_(LevelsIn(visual.green_mask)), blue_(LevelsIn(visual.blue_mask)) {}
  ~VisualFrames() override {
    XDestroyImage(image_);
    XFreeGC(x11_.display, gc_);
    SDL_FreeSurface(surface_);
  }
  VisualFrames(const VisualFrames&) = delete;
  VisualFrames& operator=(const VisualFrames&) = delete;

  SDL_Surface& Surface() override { return *surface_; }

  void Send(std::span<const SDL_Rect> parts) override {
    const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
    for (const SDL_Rect& part : parts) {
      for (int y = part.y; y < part.y + part.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch);
        for (int x = part.x; x < part.x + part.w; ++x) {
          const std::uint32_t colour = row[x];
          XPutPixel(image_, x, y, red_[(colour >> 16) & 0xFF] | green_[(colour >> 8) & 0xFF] | blue_[colour & 0xFF]);
        }
      }
      XPutImage(x11_.display, x11_.window, gc_, image_, part.x, part.y, part.x, part.y, part.w, part.h);
    }
    XFlush(x11_.display);
  }

 private:
  X11Window x11_;
  GC gc_;
  XImage* image_;
  SDL_Surface* surface_;
  std::array<unsigned long, 256> red_, green_, blue_;
};

}  // namespace

void PreferTrueColorVisuals() {
  // SDL looks only for the variable's presence; a value of the person's own is left as it is.
  setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 0);
}

SDL_Window* CreateWindowForFrames(const char* titleUtf8, int width, int height, std::string& error) {
  auto create = [&] {
    SDL_Window* window = SDL_CreateWindow(titleUtf8, 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (window == nullptr) error = std::string("the window could not be created (") + SDL_GetError() + ")";
    return window;
  };
  SDL_Window* window = create();
  if (window == nullptr || SurfaceTakes(SDL_GetWindowPixelFormat(window))) return window;
  const X11Window x11 = X11WindowOf(window);
  if (x11.display == nullptr) {
    error = std::string("the display's pixel format (") + SDL_GetPixelFormatName(SDL_GetWindowPixelFormat(window)) +
            ") cannot be drawn on; use 16- or 24-bit colour";
    SDL_DestroyWindow(window);
    return nullptr;
  }
  const std::optional<XVisualInfo> richest = RichestTrueColor(x11.display);
  const std::optional<XVisualInfo> current = VisualOf(x11);
  if (richest && current && richest->visualid == current->visualid) return window;
  if (!richest) error = ScreenColoursReason(x11.display);
  SDL_DestroyWindow(window);
  if (!richest) return nullptr;
  // SDL makes the windows that follow on the visual named here.
  SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(richest->visualid).c_str());
  return create();
}

std::unique_ptr<X11Frames> X11Frames::For(SDL_Window* window) {
  if (SurfaceTakes(SDL_GetWindowPixelFormat(window))) return nullptr;
  const X11Window x11 = X11WindowOf(window);
  if (x11.display == nullptr) return nullptr;
  const std::optional<XVisualInfo> visual = VisualOf(x11);
  if (!visual || visual->c_class != TrueColor) return nullptr;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  XImage* image = XCreateImage(x11.display, visual->visual, static_cast<unsigned>(visual->depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) return nullptr;
  // XDestroyImage frees the pixels with free().
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line) * height, 1));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (image->data == nullptr || surface == nullptr) {
    XDestroyImage(image);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<VisualFrames>(x11, *visual, XCreateGC(x11.display, x11.window, 0, nullptr), image, surface);
}

}  // namespace host
