// Follows, while the window is up, the GTK theme's name that the desktop's XSETTINGS manager
// publishes, through the X connection that SDL already holds and the X events that SDL already
// reads (as SDL_SYSWMEVENT, turned on by Start): the manager's window for a change of its settings
// or its end, the root window for a new manager taking the screen's selection. Nothing is asked of
// the server before Start, and nothing runs on a thread of its own or waits.
#pragma once

#include <string>

struct _XDisplay;
struct SDL_SysWMmsg;

namespace host {

class X11ThemeWatch {
 public:
  // Begins watching the default screen's manager on `display` and gives the theme's name as it is
  // then, read after the watch began so that no change between is lost.
  std::string Start(_XDisplay* display);

  // Whether the X event in `message` may have changed the theme's name (the manager's settings
  // changed, it went away, or a new one took over, which is then watched instead).
  bool MayChangeTheme(const SDL_SysWMmsg& message);

  // The theme's name as the manager publishes it now; empty where none runs.
  std::string ThemeName() const;

 private:
  void WatchManager();

  _XDisplay* display_ = nullptr;
  unsigned long root_ = 0;
  unsigned long manager_ = 0;
  unsigned long selection_ = 0;
  unsigned long settings_ = 0;
  unsigned long managerMessage_ = 0;
};

}  // namespace host
