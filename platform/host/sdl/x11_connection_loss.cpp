// Ends the process when the connection to its X display breaks: there is nothing left to show the
// dialog on, and nothing to save. Xlib's own handler would write several lines and call exit(),
// which runs the exit handlers and static destructors; one of those that touched the display would
// wait on the dead connection for ever, spinning. This handler writes its one line and calls
// _exit(), so nothing more runs. When two threads meet the broken connection at once, the first
// one's line is the only one written.
#include "host/sdl/x11_connection_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace host {
namespace {

constexpr int kDisplayLostStatus = 1;

int OnConnectionLost(Display* display) {
  static std::atomic_flag reported = ATOMIC_FLAG_INIT;
  if (reported.test_and_set()) {
    for (;;) pause();  // the thread that came first is ending the process
  }
  char line[512];
  const int length = std::snprintf(line, sizeof line, "%s: lost the connection to X display %s\n",
                                   program_invocation_short_name, DisplayString(display));
  if (length > 0) {
    const ssize_t written = write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    static_cast<void>(written);  // nowhere left to report a failed write
  }
  _exit(kDisplayLostStatus);
}

}  // namespace

void EndAtOnceWhenTheDisplayIsLost() { XSetIOErrorHandler(OnConnectionLost); }

}  // namespace host
