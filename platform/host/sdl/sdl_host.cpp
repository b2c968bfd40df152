// The host of a real window through SDL2: one fixed-size window at the top-left corner of the
// screen, shown through SDL's plain window surface (no renderer, no GL, so the process stays small)
// or, on an X screen whose colours that surface cannot take, through host/sdl/x11_frames.h, its input
// translated into the layer's events, and the system clipboard. A present copies and sends to the
// display only the rectangles that changed. Where the desktop's scale setting or the display's
// resolution asks for it, the window is a whole multiple of the client size and shows each frame
// enlarged by it.
// Every SDL call is made on the thread that made the host, the program's main thread, as SDL asks
// of its video start, its windows and its events; the one exception is the session signals'
// request to close, pushed as an event from their own thread, which SDL allows from any thread.
// SDL's video is started as soon as the host is made, while the font lookup (font_lookup.h) runs
// on its thread. While Open makes and shows the window, the glyphs of the fonts made so far are
// rendered on a thread that makes no SDL call; Open makes only SDL calls meanwhile, touching no
// font, and stops and joins that thread before it returns, so the first paint has the fonts to itself.
// Accessibility (host/sdl/sdl_accessibility.h) is decided on once the first frame is shown, and
// the desktop's contrast is followed from then on: the settings portal on a thread of its own, the
// GTK theme that XSETTINGS names through the X events that SDL reads anyway.
#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gdi/font_lookup.h"
#include "gdi/high_contrast.h"
#include "host/sdl/desktop_contrast.h"
#include "host/sdl/frame_scaling.h"
#include "host/sdl/sdl_accessibility.h"
#include "host/sdl/sdl_display.h"
#include "host/sdl/sdl_events.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_sound.h"
#include "host/sdl/sdl_window_icon.h"
#include "host/sdl/settings_portal.h"
#include "host/sdl/x11_connection_loss.h"
#include "host/sdl/x11_frames.h"
#include "host/sdl/x11_theme_watch.h"
#include "host/session/session_signals.h"

namespace host {
namespace {

// A session signal's request to close, in the form the window's events already take it; pushing
// an event also wakes the wait for the next one.
void AskWindowToClose() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Connects to the display, with the settings the host's window needs.
bool StartVideo(std::string& error) {
  // SDL's default window surface goes through GL, which alone costs about 100 MB of memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing the window is the dialog's decision, taken from CloseRequested, not SDL's.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The session's signals are taken by host/session/session_signals.h, which also catches SIGHUP.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  EndAtOnceWhenTheDisplayIsLost();
  return StartVideoOnDisplay(error);
}

class SdlHost final : public Host {
 public:
  // The display connection is made at once, before the program builds its dialog. When it fails
  // here, Open tries again and says why.
  SdlHost() {
    std::string ignored;
    videoStarted_ = StartVideo(ignored);
  }
  // Never run at the program's end (the installed host is never destroyed), only when a host
  // replaces this one.
  ~SdlHost() override {
    Close();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The glyphs are rendered ahead on their thread while the window is made and shown; leaving Open
  // by any way stops that thread and waits for it (std::jthread's end), before any font is used here.
  bool Open(const std::string& titleUtf8, int width, int height, std::string& error) override {
    Close();
    if (!videoStarted_ && !StartVideo(error)) return false;
    videoStarted_ = true;
    const std::jthread glyphsAhead(gdi::RenderGlyphsAhead);
    if (!ShowNewWindow(titleUtf8, width, height, error)) return false;
    OnSessionSignal(AskWindowToClose);
    return true;
  }

  void Present(const gdi::Surface& frame, std::span<const RECT> changed) override {
    if (window_ == nullptr) return;
    accessibility_.Presented();
    if (!portalWatched_) WatchPortal();
    SDL_Surface* screen = x11Frames_ ? &x11Frames_->Surface() : SDL_GetWindowSurface(window_);
    if (screen == nullptr) return;
    const int scale = state_.frameScale;
    const gdi::Surface shown = scale == 1 ? frame : EnlargeParts(frame, changed);
    const SDL_Rect whole{0, 0, std::min(shown.width, screen->w), std::min(shown.height, screen->h)};
    sentRects_.clear();
    for (const RECT& rect : changed) {
      const SDL_Rect part{rect.left * scale, rect.top * scale, (rect.right - rect.left) * scale,
                          (rect.bottom - rect.top) * scale};
      SDL_Rect onScreen{};
      if (SDL_IntersectRect(&part, &whole, &onScreen)) sentRects_.push_back(onScreen);
    }
    if (sentRects_.empty()) return;
    if (screen->format->format == SDL_PIXELFORMAT_XRGB8888) {
      CopyParts(shown, *screen);
    } else {
      BlitParts(shown, *screen);
    }
    if (x11Frames_) {
      x11Frames_->Send(sentRects_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, sentRects_.data(), static_cast<int>(sentRects_.size()));
    }
  }

  bool WaitEvent(Event& event) override { return NextEvent(SDL_WaitEvent, event); }
  bool PollEvent(Event& event) override { return NextEvent(SDL_PollEvent, event); }

  std::string ClipboardTextUtf8() override {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
  }

  void SetClipboardTextUtf8(const std::string& textUtf8) override {
    SDL_SetClipboardText(textUtf8.c_str());
  }

  void PlaySound(std::span<const float> samples, int sampleRate) override { sound_.Play(samples, sampleRate); }

  // The connection to the display stays open, for the next Open or until the process ends: a
  // session closes the display as soon as the window has gone, and once the window is destroyed
  // nothing on the way to the program's end may wait on the display. Closing the connection would
  // also read back an error that SDL may have caused in its last moments: a wake-up message it
  // sends to its own window over a second connection can reach the server after the window's
  // destruction, and Xlib's default handler ends the process with status 1 on that error.
  void Close() override {
    if (window_ == nullptr) return;
    OnSessionSignal(nullptr);
    sound_.Stop();
    SDL_StopTextInput();
    x11Frames_.reset();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    enlarged_ = {};
  }

 private:
  // The next SDL event that means something to the layer, taken with `take` (SDL's wait or poll);
  // false when `take` has none.
  bool NextEvent(int (*take)(SDL_Event*), Event& event) {
    if (window_ == nullptr) return false;
    SDL_Event sdlEvent;
    for (;;) {
      if (portalWatched_ && !themeWatched_ && WatchTheme()) {
        event = ContrastEvent();
        return true;
      }
      accessibility_.BeforeTakingEvent(window_, state_.frameScale);
      if (take(&sdlEvent) == 0) return false;
      if (const std::optional<bool> changed = TakeContrastChange(sdlEvent)) {
        if (!*changed) continue;
        event = ContrastEvent();
        return true;
      }
      if (sound_.TakesEvent(sdlEvent) || accessibility_.Swallows(sdlEvent)) continue;
      if (const std::optional<bool> zoomed = TakeZoomKey(sdlEvent)) {
        if (!*zoomed) continue;
        event = Event{};
        event.kind = EventKind::Exposed;
        return true;
      }
      std::optional<Event> translated = accessibility_.Translate(sdlEvent);
      if (!translated) translated = TranslateSdlEvent(sdlEvent, state_);
      if (translated) {
        event = std::move(*translated);
        return true;
      }
    }
  }

  // Made hidden, so that its display can be measured through it before it is shown at its size.
  bool ShowNewWindow(const std::string& titleUtf8, int width, int height, std::string& error) {
    window_ = CreateWindowForFrames(titleUtf8.c_str(), width, height, error);
    if (window_ == nullptr) return false;
    // The screen's usable part matters only to a frame shown enlarged, and asking it takes time.
    int scale = FrameScaleForDesktop(DesktopScaleOf(window_));
    if (scale != 1) {
      const UsableArea usable = UsableAreaOf(window_);
      scale = FrameScaleThatFits(scale, width, height, usable.width, usable.height);
      if (scale != 1) SDL_SetWindowSize(window_, width * scale, height * scale);
    }
    desktopScale_ = scale;
    frameWidth_ = width;
    frameHeight_ = height;
    themeContrast_ = DesktopContrastOf(window_);
    contrast_ = themeContrast_;
    gdi::SetHighContrast(contrast_ ? &*contrast_ : nullptr);
    x11Frames_ = X11Frames::For(window_);
    ShowWindowIcon(window_);
    SDL_ShowWindow(window_);
    state_ = {};
    state_.frameScale = scale;
    SDL_StartTextInput();
    return true;
  }

  // The portal is asked only once the first frame is shown, on the watch's own thread; its answers
  // come back as SDL events of the host's own type, which any thread may push.
  void WatchPortal() {
    portalWatched_ = true;
    if (GtkThemeIsSet()) return;  // GTK_THEME overrides what the desktop says, for GTK programs too
    portalEvent_ = SDL_RegisterEvents(1);
    if (portalEvent_ == static_cast<Uint32>(-1)) {
      portalEvent_ = 0;
      return;
    }
    const Uint32 type = portalEvent_;
    WatchSettingsPortal([type](unsigned contrast, unsigned colorScheme) {
      SDL_Event event{};
      event.type = type;
      event.user.code = static_cast<Sint32>(contrast);
      event.user.data1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(colorScheme));
      SDL_PushEvent(&event);
    });
  }

  // The theme that XSETTINGS names is watched once the first frame is shown, unless GTK_THEME
  // decides alone or the window is not on X11; true where the theme has changed since Open read it.
  bool WatchTheme() {
    themeWatched_ = true;
    if (GtkThemeIsSet()) return false;
    _XDisplay* x11 = X11DisplayOf(window_);
    if (x11 == nullptr) return false;
    themeContrast_ = ContrastOfGtkTheme(themeWatch_.Start(x11));
    return UpdateContrast();
  }

  // The portal's answers and the X events of the theme's watch are the host's own and reach no
  // control: nothing when the event is neither (other X events go on to the screen reader's keys),
  // else whether it changes what the window draws.
  std::optional<bool> TakeContrastChange(const SDL_Event& sdlEvent) {
    if (portalEvent_ != 0 && sdlEvent.type == portalEvent_) return TakePortalValues(sdlEvent.user);
    if (sdlEvent.type != SDL_SYSWMEVENT || !themeWatch_.MayChangeTheme(*sdlEvent.syswm.msg)) return std::nullopt;
    themeContrast_ = ContrastOfGtkTheme(themeWatch_.ThemeName());
    return UpdateContrast();
  }

  // Whether the portal's values change what the window draws.
  bool TakePortalValues(const SDL_UserEvent& values) {
    const auto colorScheme = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(values.data1));
    portalContrast_ = ContrastOfPortal(static_cast<unsigned>(values.code), colorScheme);
    return UpdateContrast();
  }

  // The window draws in the portal's pair where it asks for high contrast, else in the theme's;
  // true where that is another pair than before.
  bool UpdateContrast() {
    const std::optional<gdi::ContrastPair> asked = portalContrast_ ? portalContrast_ : themeContrast_;
    if (asked == contrast_) return false;
    contrast_ = asked;
    return true;
  }

  Event ContrastEvent() const {
    Event event{};
    event.kind = EventKind::Contrast;
    event.highContrast = contrast_.has_value();
    event.contrast = contrast_.value_or(gdi::ContrastPair{});
    return event;
  }

  // A zoom key pressed or released is the window's own and reaches no control: nothing when the
  // event is no zoom key, else whether the factor changed (and the window with it, so that the
  // whole frame must be shown again). Enlarging stops where the window would leave the screen.
  std::optional<bool> TakeZoomKey(const SDL_Event& sdlEvent) {
    if (sdlEvent.type != SDL_KEYDOWN && sdlEvent.type != SDL_KEYUP) return std::nullopt;
    const ZoomKey key = ZoomKeyOf(sdlEvent.key.keysym);
    if (key == ZoomKey::None) return std::nullopt;
    if (sdlEvent.type == SDL_KEYUP) return false;
    int scale = state_.frameScale;
    if (key == ZoomKey::Reset) scale = desktopScale_;
    if (key == ZoomKey::Out) scale = std::max(scale - 1, 1);
    if (key == ZoomKey::In) {
      const UsableArea usable = UsableAreaOf(window_);
      scale = FrameScaleThatFits(scale + 1, frameWidth_, frameHeight_, usable.width, usable.height);
    }
    if (scale == state_.frameScale) return false;
    Zoom(scale);
    return true;
  }

  void Zoom(int scale) {
    state_.frameScale = scale;
    x11Frames_.reset();
    SDL_SetWindowSize(window_, frameWidth_ * scale, frameHeight_ * scale);
    x11Frames_ = X11Frames::For(window_);
    enlarged_.clear();
  }

  // The frame enlarged by the window's factor, in a buffer kept from one paint to the next.
  gdi::Surface EnlargedSurface(const gdi::Surface& frame) {
    const int width = frame.width * state_.frameScale;
    const int height = frame.height * state_.frameScale;
    enlarged_.resize(static_cast<std::size_t>(width) * height);
    return gdi::Surface{enlarged_.data(), width, height, width};
  }

  // The window's surface holds 0x00RRGGBB pixels as the frame does: the parts to send are copied
  // row by row.
  void CopyParts(const gdi::Surface& shown, SDL_Surface& screen) {
    if (SDL_MUSTLOCK(&screen) && SDL_LockSurface(&screen) != 0) return;
    for (const SDL_Rect& part : sentRects_) {
      const std::size_t bytes = static_cast<std::size_t>(part.w) * sizeof(std::uint32_t);
      for (int y = part.y; y < part.y + part.h; ++y) {
        std::memcpy(static_cast<char*>(screen.pixels) + static_cast<std::ptrdiff_t>(y) * screen.pitch +
                        static_cast<std::ptrdiff_t>(part.x) * sizeof(std::uint32_t),
                    shown.pixels + static_cast<std::ptrdiff_t>(y) * shown.stride + part.x, bytes);
      }
    }
    if (SDL_MUSTLOCK(&screen)) SDL_UnlockSurface(&screen);
  }

  // A surface of another format (a display of fewer colours) gets the parts through SDL's
  // converting blit.
  void BlitParts(const gdi::Surface& shown, SDL_Surface& screen) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(shown.pixels, shown.width, shown.height, 32,
                                                             shown.stride * 4, SDL_PIXELFORMAT_XRGB8888);
    if (source == nullptr) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& part : sentRects_) {
      SDL_Rect target = part;
      SDL_BlitSurface(source, &part, &screen, &target);
    }
    SDL_FreeSurface(source);
  }

  // Brings the enlarged frame up to date in the changed rectangles only, and gives it.
  gdi::Surface EnlargeParts(const gdi::Surface& frame, std::span<const RECT> changed) {
    const int scale = state_.frameScale;
    const gdi::Surface enlarged = EnlargedSurface(frame);
    for (const RECT& rect : changed) {
      const gdi::Surface part{frame.pixels + static_cast<std::ptrdiff_t>(rect.top) * frame.stride + rect.left,
                              rect.right - rect.left, rect.bottom - rect.top, frame.stride};
      const gdi::Surface target{
          enlarged.pixels + static_cast<std::ptrdiff_t>(rect.top) * scale * enlarged.stride + rect.left * scale,
          part.width * scale, part.height * scale, enlarged.stride};
      UpscaleFrame(part, scale, target);
    }
    return enlarged;
  }

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SdlSound sound_;
  std::unique_ptr<X11Frames> x11Frames_;  // where SDL's window surface cannot show the frame
  SdlWindowState state_;
  SdlAccessibility accessibility_;
  std::vector<std::uint32_t> enlarged_;
  std::optional<gdi::ContrastPair> themeContrast_;   // what the GTK theme asks for
  std::optional<gdi::ContrastPair> portalContrast_;  // what the portal asks for, once it has answered
  std::optional<gdi::ContrastPair> contrast_;        // what the window draws in now
  bool portalWatched_ = false;
  bool themeWatched_ = false;
  X11ThemeWatch themeWatch_;
  Uint32 portalEvent_ = 0;
  int desktopScale_ = 1;  // the factor the desktop asked for at Open, which Ctrl+0 goes back to
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  std::vector<SDL_Rect> sentRects_;
};

}  // namespace

std::unique_ptr<Host> CreateSdlHost() { return std::make_unique<SdlHost>(); }

}  // namespace host
