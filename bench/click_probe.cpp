// Measures, from outside the program, how long a click on a slot's button takes to reach the
// screen: the time from the pointer's press (sent through XTest, as a real mouse would be) to the
// moment one pixel of the curve that the click draws or erases has changed on the screen.
//
//   click_probe WIDTH HEIGHT CLICKS -- PROGRAM [ARGUMENT...]
//
// The probe starts PROGRAM on the display named by DISPLAY, waits for its WIDTH x HEIGHT window,
// types 2 and 1 into row 1's a and b boxes, and clicks row 1's button once to find a pixel of the
// graph band that the curve changes. Then it clicks CLICKS times, the curve going off and on in
// turn, each click a press and a release with the pointer still, and waits after each one for the
// pixel to change, and a moment more so that the program is idle again. It prints one line:
// "click_ms_median=N click_ms_min=N click_ms_max=N clicks=N".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "probe_child.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);
constexpr auto kIdle = std::chrono::milliseconds(30);

// The centres of row 1's controls in client pixels (the template's dialog units times 1.5 across
// and 1.625 down), and the band of the graph above the rows.
constexpr int kBoxA[2] = {74, 307};
constexpr int kBoxB[2] = {121, 300};
constexpr int kButton[2] = {19, 307};
constexpr int kGraphBottom = 224;

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

struct Placed {
  int x;
  int y;
};

// The first viewable top-level window of exactly width x height: where it lies on the screen.
std::optional<Placed> FindWindow(Display* display, Window root, int width, int height) {
  Window rootReturn = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return std::nullopt;
  std::optional<Placed> found;
  for (unsigned i = count; i-- > 0 && !found;) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state == IsViewable && attributes.c_class == InputOutput && attributes.width == width &&
        attributes.height == height) {
      found = Placed{attributes.x, attributes.y};
    }
  }
  if (children) XFree(children);
  return found;
}

// The screen's pixels of `width` x `height` at (x, y), as 32-bit words.
std::vector<std::uint32_t> Grab(Display* display, Window root, int x, int y, int width, int height) {
  std::vector<std::uint32_t> pixels;
  XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)));
  }
  XDestroyImage(image);
  return pixels;
}

std::uint32_t PixelAt(Display* display, Window root, int x, int y) {
  const std::vector<std::uint32_t> pixel = Grab(display, root, x, y, 1, 1);
  return pixel.empty() ? 0 : pixel[0];
}

void Click(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

void TypeKey(Display* display, KeySym symbol) {
  const KeyCode code = XKeysymToKeycode(display, symbol);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// Waits until the pixel at (x, y) no longer shows `was`; the time it took, or nothing on giving up.
std::optional<double> WaitForChange(Display* display, Window root, int x, int y, std::uint32_t was,
                                    Clock::time_point since) {
  while (Clock::now() - since < kGiveUpAfter) {
    if (PixelAt(display, root, x, y) != was) return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
  }
  return std::nullopt;
}

int Fail(pid_t pid, const char* why) {
  std::fprintf(stderr, "click_probe: %s\n", why);
  if (pid > 0) probe::EndChild(pid);
  return 1;
}

int Usage() {
  std::fprintf(stderr, "usage: click_probe WIDTH HEIGHT CLICKS -- PROGRAM [ARGUMENT...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || std::strcmp(argv[4], "--") != 0) return Usage();
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int clicks = std::atoi(argv[3]);
  if (width <= 0 || height <= 0 || clicks <= 0) return Usage();

  Display* display = XOpenDisplay(nullptr);
  if (!display) return Fail(0, "cannot open the display");
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return Fail(0, "the display has no XTest");
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(display);

  const pid_t pid = probe::StartQuietly(argv + 5);
  if (pid < 0) return 1;

  const auto start = Clock::now();
  std::optional<Placed> window;
  while (!window && Clock::now() - start < kGiveUpAfter) {
    window = FindWindow(display, root, width, height);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!window) return Fail(pid, "the program's window did not appear");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  Click(display, window->x + kBoxA[0], window->y + kBoxA[1]);
  TypeKey(display, XK_2);
  Click(display, window->x + kBoxB[0], window->y + kBoxB[1]);
  TypeKey(display, XK_1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  // The first click draws the curve: the pixel watched is the first of the graph band it changed.
  const std::vector<std::uint32_t> without = Grab(display, root, window->x, window->y, width, kGraphBottom);
  Click(display, window->x + kButton[0], window->y + kButton[1]);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<std::uint32_t> with = Grab(display, root, window->x, window->y, width, kGraphBottom);
  if (without.empty() || with.size() != without.size()) return Fail(pid, "cannot read the screen");
  const auto differs = std::mismatch(without.begin(), without.end(), with.begin());
  if (differs.first == without.end()) return Fail(pid, "the click on row 1's button drew nothing");
  const auto index = static_cast<int>(differs.first - without.begin());
  const int x = window->x + index % width;
  const int y = window->y + index / width;

  std::vector<double> times;
  for (int i = 0; i < clicks; ++i) {
    std::this_thread::sleep_for(kIdle);
    const std::uint32_t was = PixelAt(display, root, x, y);
    const auto pressed = Clock::now();
    Click(display, window->x + kButton[0], window->y + kButton[1]);
    const std::optional<double> ms = WaitForChange(display, root, x, y, was, pressed);
    if (!ms) return Fail(pid, "a click did not reach the screen");
    times.push_back(*ms);
  }
  probe::EndChild(pid);
  std::sort(times.begin(), times.end());
  std::printf("click_ms_median=%.3f click_ms_min=%.3f click_ms_max=%.3f clicks=%d\n", times[times.size() / 2],
              times.front(), times.back(), clicks);
  return 0;
}
