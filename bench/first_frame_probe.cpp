// Starts one program on the X display named by DISPLAY and measures it from outside, the same way
// whatever the program is: the time from exec to its first frame on the screen, and its peak
// resident memory up to a moment after that frame.
//
//   first_frame_probe [--cpus=LIST] WIDTH HEIGHT SETTLE_MS -- PROGRAM [ARGUMENT...]
//
// The first frame counts as shown when a mapped top-level window of WIDTH x HEIGHT has at least
// half of its pixels on the screen changed from what the screen showed before the start. The probe
// does not poll the server: it is told of each top-level window the program creates and, through
// the Damage extension, of each drawing into one, and looks at the screen only then, so that the
// server serves the program alone in the meantime. The time of a frame is the moment the server's
// report of that drawing arrived. The probe then waits SETTLE_MS, reads the program's peak
// resident set (VmHWM of /proc/PID/status: the peak of the program's own memory since exec, not
// the probe's), and ends it with SIGTERM (SIGKILL if it lingers). It prints one line:
// "first_frame_ms=N max_rss_kb=N". With --cpus (e.g. 3-5 or 3,7), the program runs on those
// processors only, and the probe on the ones it was started on.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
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

#include "probe_child.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(30);
// How often the probe looks whether the program has ended while no X event comes.
constexpr int kChildCheckMs = 20;

struct Screenshot {
  XImage* image = nullptr;
  explicit Screenshot(XImage* taken) : image(taken) {}
  ~Screenshot() {
    if (image) XDestroyImage(image);
  }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;
};

// A window may vanish between its report and the probe's look at it; such errors only mean "not yet".
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::uint32_t PixelAt(const XImage& image, int x, int y) {
  if (image.bits_per_pixel == 32) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, image.data + static_cast<long>(y) * image.bytes_per_line + x * 4L, sizeof pixel);
    return pixel;
  }
  return static_cast<std::uint32_t>(XGetPixel(const_cast<XImage*>(&image), x, y));
}

// What the probe watches: the screen before the start, and the size of the program's window.
struct Watch {
  Display* display = nullptr;
  Window root = 0;
  const XImage* before = nullptr;
  int width = 0;
  int height = 0;
};

// How many pixels of `area` differ between the screen now and the screen before the start.
long ChangedPixels(const Watch& watch, XRectangle area) {
  const int right = std::min<int>(area.x + area.width, watch.before->width);
  const int bottom = std::min<int>(area.y + area.height, watch.before->height);
  const int left = std::max<int>(area.x, 0);
  const int top = std::max<int>(area.y, 0);
  if (right <= left || bottom <= top) return 0;
  Screenshot now(XGetImage(watch.display, watch.root, left, top, right - left, bottom - top, AllPlanes, ZPixmap));
  if (!now.image) return 0;
  long changed = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) changed += PixelAt(*now.image, x - left, y - top) != PixelAt(*watch.before, x, y);
  }
  return changed;
}

// Whether `window` is a viewable window of the watched size with half of its pixels changed.
bool ShowsFrame(const Watch& watch, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(watch.display, window, &attributes)) return false;
  if (attributes.map_state != IsViewable || attributes.width != watch.width || attributes.height != watch.height) {
    return false;
  }
  const XRectangle area{static_cast<short>(attributes.x), static_cast<short>(attributes.y),
                        static_cast<unsigned short>(watch.width), static_cast<unsigned short>(watch.height)};
  return ChangedPixels(watch, area) >= static_cast<long>(watch.width) * watch.height / 2;
}

// Reads the events that have come and returns the time of the one that showed the frame, if any:
// a top-level window's creation starts watching its drawing (and it is looked at once at once, in
// case it was drawn into before the watch began); each drawing into it is looked at.
std::optional<Clock::time_point> TakeEvents(const Watch& watch, int damageEventBase) {
  while (XPending(watch.display) > 0) {
    XEvent event;
    XNextEvent(watch.display, &event);
    const auto arrived = Clock::now();
    if (event.type == CreateNotify && event.xcreatewindow.parent == watch.root) {
      XDamageCreate(watch.display, event.xcreatewindow.window, XDamageReportNonEmpty);
      XSync(watch.display, False);
      if (ShowsFrame(watch, event.xcreatewindow.window)) return arrived;
    } else if (event.type == damageEventBase + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      XDamageSubtract(watch.display, damage.damage, None, None);  // report the next drawing too
      if (ShowsFrame(watch, damage.drawable)) return arrived;
    }
  }
  return std::nullopt;
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// A list of processors such as "3-5" or "3,7,9-10".
std::optional<cpu_set_t> ParseCpuList(const char* list) {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const char* at = list;
  while (*at != '\0') {
    char* end = nullptr;
    const long first = std::strtol(at, &end, 10);
    long last = first;
    if (end == at || first < 0) return std::nullopt;
    if (*end == '-') {
      at = end + 1;
      last = std::strtol(at, &end, 10);
      if (end == at || last < first) return std::nullopt;
    }
    if (last >= CPU_SETSIZE) return std::nullopt;
    for (long cpu = first; cpu <= last; ++cpu) CPU_SET(cpu, &cpus);
    if (*end == ',') ++end;
    else if (*end != '\0') return std::nullopt;
    at = end;
  }
  if (CPU_COUNT(&cpus) == 0) return std::nullopt;
  return cpus;
}

int Usage() {
  std::fprintf(stderr, "usage: first_frame_probe [--cpus=LIST] WIDTH HEIGHT SETTLE_MS -- PROGRAM [ARGUMENT...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<cpu_set_t> programCpus;
  if (argc > 1 && std::strncmp(argv[1], "--cpus=", 7) == 0) {
    programCpus = ParseCpuList(argv[1] + 7);
    if (!programCpus) return Usage();
    --argc;
    ++argv;
  }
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
  int damageEventBase = 0;
  int damageErrorBase = 0;
  if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)) {
    std::fprintf(stderr, "first_frame_probe: the display has no Damage extension\n");
    return 1;
  }
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  Screenshot before(XGetImage(display, root, 0, 0, screenWidth, screenHeight, AllPlanes, ZPixmap));
  if (!before.image) {
    std::fprintf(stderr, "first_frame_probe: cannot read the screen\n");
    return 1;
  }
  const Watch watch{display, root, before.image, width, height};

  const auto start = Clock::now();
  const pid_t pid = probe::StartQuietly(argv + 5, programCpus ? &*programCpus : nullptr);
  if (pid < 0) return 1;

  std::optional<Clock::time_point> shown;
  while (!shown && Clock::now() - start < kGiveUpAfter) {
    shown = TakeEvents(watch, damageEventBase);
    if (shown) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "first_frame_probe: %s ended before showing a frame\n", argv[5]);
      return 1;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, kChildCheckMs);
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
