// Holds the host that the window half draws to and takes its events from.
#include <utility>

#include "host/host.h"

namespace host {
namespace {

std::unique_ptr<Host>& InstalledHost() {
  static std::unique_ptr<Host> installed;
  return installed;
}

}  // namespace

Host& CurrentHost() { return *InstalledHost(); }

void InstallHost(std::unique_ptr<Host> replacement) { InstalledHost() = std::move(replacement); }

}  // namespace host
