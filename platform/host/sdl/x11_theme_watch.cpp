// A manager announces itself with a MANAGER client message on the root window (sent with the
// structure mask), keeps its settings in the property _XSETTINGS_SETTINGS of its own window and
// ends by destroying that window. The masks asked for are added to whatever SDL already selected
// on those windows, never put in its place. The owner is looked up and its window selected with
// the server grabbed, so that it cannot go away in between.
#include "host/sdl/x11_theme_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

#include "host/sdl/x11_desktop_theme.h"

namespace host {
namespace {

void AddEventMask(Display* display, Window window, long mask) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return;
  XSelectInput(display, window, attributes.your_event_mask | mask);
}

}  // namespace

std::string X11ThemeWatch::Start(Display* display) {
  std::string selectionName = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
  char* names[] = {selectionName.data(), const_cast<char*>("_XSETTINGS_SETTINGS"), const_cast<char*>("MANAGER")};
  Atom atoms[3] = {};
  if (!XInternAtoms(display, names, 3, False, atoms)) return X11GtkThemeName(display);
  display_ = display;
  root_ = DefaultRootWindow(display);
  selection_ = atoms[0];
  settings_ = atoms[1];
  managerMessage_ = atoms[2];
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  AddEventMask(display, root_, StructureNotifyMask);
  WatchManager();
  return ThemeName();
}

void X11ThemeWatch::WatchManager() {
  XGrabServer(display_);
  manager_ = XGetSelectionOwner(display_, selection_);
  if (manager_ != None) AddEventMask(display_, manager_, PropertyChangeMask | StructureNotifyMask);
  XUngrabServer(display_);
  XFlush(display_);
}

bool X11ThemeWatch::MayChangeTheme(const SDL_SysWMmsg& message) {
  if (display_ == nullptr || message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.msg.x11.event;
  if (event.type == ClientMessage && event.xclient.window == root_ &&
      event.xclient.message_type == managerMessage_ && static_cast<Atom>(event.xclient.data.l[1]) == selection_) {
    WatchManager();
    return true;
  }
  if (manager_ == None || event.xany.window != manager_) return false;
  if (event.type == DestroyNotify) {
    manager_ = None;
    return true;
  }
  return event.type == PropertyNotify && event.xproperty.atom == settings_;
}

std::string X11ThemeWatch::ThemeName() const { return display_ != nullptr ? X11GtkThemeName(display_) : ""; }

}  // namespace host
