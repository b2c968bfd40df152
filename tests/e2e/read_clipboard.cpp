// Prints the X clipboard's text (the CLIPBOARD selection as UTF8_STRING) on stdout, as a pupil's
// paste into another program would get it. Usage: read_clipboard. Exits 0 with the text, 2 when no
// program owns the clipboard or its owner gives no text within two seconds, 1 on other errors.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <cstdio>

namespace {

// Waits for the owner's answer to the conversion request, for at most `milliseconds`.
bool WaitForSelectionNotify(Display* display, XEvent& event, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      if (event.type == SelectionNotify) return true;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 10);
  }
  return false;
}

}  // namespace

int main(int, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom property = XInternAtom(display, "READ_CLIPBOARD", False);
  if (XGetSelectionOwner(display, clipboard) == None) {
    XCloseDisplay(display);
    return 2;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
  XFlush(display);
  XEvent event{};
  if (!WaitForSelectionNotify(display, event, 2000) || event.xselection.property == None) {
    XCloseDisplay(display);
    return 2;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                     &remaining, &data);
  if (data != nullptr) {
    std::fwrite(data, 1, count, stdout);
    XFree(data);
  }
  XCloseDisplay(display);
  return 0;
}
