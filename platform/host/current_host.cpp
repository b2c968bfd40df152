// Holds the host that the window half draws to and takes its events from. The installed host is
// never destroyed when the process exits: a host's destructor closes its window, which talks to
// the display, and nothing that runs at exit may wait on a display that has already gone. Until a
// host is installed (or after an empty one is), the current host is one without a screen: it
// cannot open a window and says so, so a program that forgot to install a host fails with that
// message instead of crashing.
#include <utility>

#include "host/host.h"

namespace host {
namespace {

class NoHost final : public Host {
 public:
  bool Open(const std::string&, int, int, std::string& error) override {
    error = "no host is installed to show it";
    return false;
  }
  void Present(const gdi::Surface&, std::span<const RECT>) override {}
  bool WaitEvent(Event&) override { return false; }
  bool PollEvent(Event&) override { return false; }
  std::string ClipboardTextUtf8() override { return {}; }
  void SetClipboardTextUtf8(const std::string&) override {}
  void PlaySound(std::span<const float>, int) override {}
  void Close() override {}
};

std::unique_ptr<Host>& InstalledHost() {
  static auto* const installed = new std::unique_ptr<Host>;
  return *installed;
}

Host& HostWithoutScreen() {
  static auto* const none = new NoHost;
  return *none;
}

}  // namespace

Host& CurrentHost() {
  const std::unique_ptr<Host>& installed = InstalledHost();
  return installed ? *installed : HostWithoutScreen();
}

void InstallHost(std::unique_ptr<Host> replacement) { InstalledHost() = std::move(replacement); }

}  // namespace host
