// The SDL host's side of the accessibility module (host/sdl/sdl_accessibility.h). The module's thread
// wakes the UI thread with an SDL event of the host's own type, which SDL lets any thread push.
#include "host/sdl/sdl_accessibility.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

#include "host/accessibility/accessibility_bus.h"
#include "host/accessibility/accessibility_loader.h"
#include "text/cp1252.h"

namespace host {
namespace {

// Whether the X root window names an accessibility bus: one round trip on SDL's own connection.
bool RootWindowNamesBus(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Atom property = XInternAtom(display, "AT_SPI_BUS", True);
  if (property == None) return false;  // no client ever named it on this server
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING,
                                        &type, &format, &items, &left, &data);
  const bool named = status == Success && data != nullptr && items > 0;
  if (data != nullptr) XFree(data);
  return named;
}

Event AccessibleEvent(const AccessibleRequest& request) {
  Event event;
  event.kind = EventKind::Accessible;
  event.node = request.nodeId;
  switch (request.kind) {
    case GRAFEXP_REQUEST_FOCUS: event.action = AccessibleAction::Focus; break;
    case GRAFEXP_REQUEST_PRESS: event.action = AccessibleAction::Press; break;
    case GRAFEXP_REQUEST_SET_TEXT: event.action = AccessibleAction::SetText; break;
    case GRAFEXP_REQUEST_SELECT: event.action = AccessibleAction::Select; break;
  }
  event.text = request.text;
  event.anchor = request.anchor;
  event.caret = request.caret;
  return event;
}

// What a key types, in UTF-8, as a screen reader hears it: the character of a printable key, the key
// symbol's name ("Tab", "space", "Insert") for any other.
std::string KeyText(KeySym keysym) {
  unsigned long character = 0;
  if (keysym > 0x20 && keysym <= 0xFF && keysym != 0x7F) character = keysym;
  if ((keysym & 0xFF000000) == 0x01000000) character = keysym & 0x00FFFFFF;
  if (character == 0 || (character >= 0x7F && character < 0xA0)) {
    const char* name = XKeysymToString(keysym);
    return name != nullptr ? name : "";
  }
  std::string utf8;
  text::AppendUtf8(static_cast<char32_t>(character), utf8);
  return utf8;
}

}  // namespace

bool SdlAccessibility::PassKey(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  XEvent xevent = message.msg.x11.event;
  if (xevent.type != KeyPress && xevent.type != KeyRelease) return false;
  XKeyEvent& xkey = xevent.xkey;
  char typed[8];
  KeySym keysym = NoSymbol;
  XLookupString(&xkey, typed, sizeof typed, &keysym, nullptr);
  const std::string keyText = KeyText(keysym);
  const GrafexpAccessibleKey key{.pressed = xevent.type == KeyPress ? 1 : 0,
                                 .modifiers = xkey.state,
                                 .keysym = static_cast<unsigned>(keysym),
                                 .keycode = xkey.keycode,
                                 .text = keyText.c_str(),
                                 .timestamp = static_cast<unsigned>(xkey.time)};
  const bool taken = AccessibilityModuleTakesKey(key);
  if (taken) (key.pressed ? swallowPress_ : swallowRelease_) = true;
  return taken;
}

bool SdlAccessibility::Swallows(const SDL_Event& event) {
  switch (event.type) {
    case SDL_SYSWMEVENT:
      if (event.syswm.msg != nullptr) PassKey(*event.syswm.msg);
      return true;
    case SDL_KEYDOWN:
      swallowText_ = swallowPress_;
      if (!swallowPress_) return false;
      swallowPress_ = false;
      return true;
    case SDL_TEXTINPUT: {
      const bool swallow = swallowText_;
      swallowText_ = false;
      return swallow;
    }
    case SDL_KEYUP: {
      const bool swallow = swallowRelease_;
      swallowRelease_ = false;
      return swallow;
    }
    default:
      return false;
  }
}

void SdlAccessibility::Start(SDL_Window* window) {
  started_ = true;
  const AccessibilityBusHint hint =
      FindAccessibilityBus(AccessibilityEnvironmentNow(), [window] { return RootWindowNamesBus(window); });
  if (!hint.Any()) return;
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ == static_cast<Uint32>(-1)) return;
  const Uint32 wake = wakeEvent_;
  StartAccessibilityModule(hint, [wake] {
    SDL_Event event{};
    event.type = wake;
    SDL_PushEvent(&event);
  });
}

void SdlAccessibility::BeforeTakingEvent(SDL_Window* window, int frameScale) {
  if (!started_) Start(window);
  if (!due_ || !AccessibilityModuleListens()) return;
  due_ = false;
  if (!passingKeys_) {
    passingKeys_ = true;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  AccessibleWindowPlace place;
  SDL_GetWindowPosition(window, &place.x, &place.y);
  place.scale = frameScale;
  place.active = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  PublishAccessibleDialog(place);
}

std::optional<Event> SdlAccessibility::Translate(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) due_ = true;
  if (wakeEvent_ == 0 || event.type != wakeEvent_) return std::nullopt;
  due_ = true;
  if (std::optional<AccessibleRequest> request = TakeAccessibleRequest()) return AccessibleEvent(*request);
  return std::nullopt;
}

}  // namespace host
