// Starts one program on the X display named by DISPLAY and measures it from outside, the same way
// whatever the program is: the time from exec to its first frame on the screen, and its peak
// resident memory up to a moment after that frame.
//
//   first_frame_probe WIDTH HEIGHT SETTLE_MS -- PROGRAM [ARGUMENT...]
//
// The first frame counts as shown when a mapped top-level window of WIDTH x HEIGHT has at least
// half of its pixels on the screen changed from what the screen showed before the start. The probe
// then waits SETTLE_MS, reads the program's peak resident set (VmHWM of /proc/PID/status: the peak
// of the program's own memory since exec, not the probe's), and ends it with SIGTERM (SIGKILL if it
// lingers). It prints one line: "first_frame_ms=N max_rss_kb=N".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "probe_child.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

struct Screenshot {
  XImage* image = nullptr;
  explicit Screenshot(XImage* taken) : image(taken) {}
  ~Screenshot() {
    if (image) XDestroyImage(image);
  }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;
};

// A window may vanish between listing and reading it; such errors only mean "not yet".
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The first viewable top-level window of exactly width x height, as a rectangle of the screen.
std::optional<XRectangle> FindWindow(Display* display, Window root, int width, int height) {
  Window rootReturn = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return std::nullopt;
  std::optional<XRectangle> found;
  for (unsigned i = count; i-- > 0 && !found;) {  // topmost first
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state == IsViewable && attributes.c_class == InputOutput && attributes.width == width &&
        attributes.height == height) {
      found = XRectangle{static_cast<short>(attributes.x), static_cast<short>(attributes.y),
                         static_cast<unsigned short>(width), static_cast<unsigned short>(height)};
    }
  }
  if (children) XFree(children);
  return found;
}

std::uint32_t PixelAt(const XImage& image, int x, int y) {
  if (image.bits_per_pixel == 32) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, image.data + static_cast<long>(y) * image.bytes_per_line + x * 4L, sizeof pixel);
    return pixel;
  }
  return static_cast<std::uint32_t>(XGetPixel(const_cast<XImage*>(&image), x, y));
}

// How many pixels of `area` differ between the screen now and the screen before the start.
long ChangedPixels(Display* display, Window root, const XImage& before, XRectangle area) {
  const int right = std::min<int>(area.x + area.width, before.width);
  const int bottom = std::min<int>(area.y + area.height, before.height);
  const int left = std::max<int>(area.x, 0);
  const int top = std::max<int>(area.y, 0);
  if (right <= left || bottom <= top) return 0;
  Screenshot now(XGetImage(display, root, left, top, right - left, bottom - top, AllPlanes, ZPixmap));
  if (!now.image) return 0;
  long changed = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) changed += PixelAt(*now.image, x - left, y - top) != PixelAt(before, x, y);
  }
  return changed;
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

int Usage() {
  std::fprintf(stderr, "usage: first_frame_probe WIDTH HEIGHT SETTLE_MS -- PROGRAM [ARGUMENT...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || std::strcmp(argv[4], "--") != 0) return Usage();
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int settleMs = std::atoi(argv[3]);
  if (width <= 0 || height <= 0 || settleMs < 0) return Usage();

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame_probe: cannot open the display\n");
    return 1;
  }
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(display);
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  Screenshot before(XGetImage(display, root, 0, 0, screenWidth, screenHeight, AllPlanes, ZPixmap));
  if (!before.image) {
    std::fprintf(stderr, "first_frame_probe: cannot read the screen\n");
    return 1;
  }

  const auto start = Clock::now();
  const pid_t pid = probe::StartQuietly(argv + 5);
  if (pid < 0) return 1;

  const long wanted = static_cast<long>(width) * height / 2;
  std::optional<Clock::time_point> shown;
  while (!shown && Clock::now() - start < kGiveUpAfter) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "first_frame_probe: %s ended before showing a frame\n", argv[5]);
      return 1;
    }
    const std::optional<XRectangle> window = FindWindow(display, root, width, height);
    if (window && ChangedPixels(display, root, *before.image, *window) >= wanted) shown = Clock::now();
  }
  if (!shown) {
    std::fprintf(stderr, "first_frame_probe: no frame from %s within %lld s\n", argv[5],
                 static_cast<long long>(kGiveUpAfter.count()));
    probe::EndChild(pid);
    return 1;
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long peakKb = PeakResidentKb(pid);
  probe::EndChild(pid);
  const double ms = std::chrono::duration<double, std::milli>(*shown - start).count();
  std::printf("first_frame_ms=%.1f max_rss_kb=%ld\n", ms, peakKb);
  return peakKb < 0 ? 1 : 0;
}
