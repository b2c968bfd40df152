// The session bus is the desktop's when DBUS_SESSION_BUS_ADDRESS names it or when the user's
// runtime folder holds its socket; libdbus's other way of finding one, launching its own, is shut
// off, and so is the system's bus.
#include "host/session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace host {
namespace {

constexpr const char* kUnreachable = "disabled:";

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

bool RuntimeFolderHasSessionBus() {
  if (!IsSet("XDG_RUNTIME_DIR")) return false;
  std::error_code ignored;
  return std::filesystem::is_socket(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "bus", ignored);
}

}  // namespace

void KeepToTheDesktopsSessionBus() {
  setenv("DBUS_SYSTEM_BUS_ADDRESS", kUnreachable, 1);
  if (!IsSet("DBUS_SESSION_BUS_ADDRESS") && !RuntimeFolderHasSessionBus()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", kUnreachable, 1);
  }
}

}  // namespace host
