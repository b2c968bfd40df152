// The X display's two kinds of error, as the program meets them at the end of a session.
//
// A broken connection: there is nothing left to show the dialog on, and nothing to save. Xlib's own
// handler would write several lines and call exit(), which runs the exit handlers and static
// destructors; one of those that touched the display would wait on the dead connection for ever,
// spinning. This handler writes its one line and calls _exit(), so nothing more runs. When two
// threads meet the broken connection at once, the first one's line is the only one written.
//
// A message to a window that has gone (BadWindow on SendEvent): SDL wakes its wait for events by
// sending an event to the window over a second connection, and the server may take that message
// after the window's destruction, which came over the first one; the same holds for an answer to a
// clipboard request from a window that has just closed. There is no one left to tell, so the error
// is dropped. Xlib's default handler, which the handler SDL installs ends in, would end the
// process with status 1 and five lines on standard error, after a close that went well.
#include "host/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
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

XErrorHandler previousProtocolErrorHandler = nullptr;

int OnProtocolError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousProtocolErrorHandler != nullptr ? previousProtocolErrorHandler(display, error) : 0;
}

}  // namespace

void EndAtOnceWhenTheDisplayIsLost() { XSetIOErrorHandler(OnConnectionLost); }

void DropMessagesToWindowsThatHaveGone() {
  const XErrorHandler previous = XSetErrorHandler(OnProtocolError);
  if (previous != OnProtocolError) previousProtocolErrorHandler = previous;
}

}  // namespace host
