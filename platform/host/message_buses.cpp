// The session bus is the desktop's when DBUS_SESSION_BUS_ADDRESS names it or when the user's
// runtime directory holds its socket, where the D-Bus library looks for it when the variable is not
// set; the library's other way of finding one, starting its own, is shut off.
#include "host/message_buses.h"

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

bool RuntimeDirectoryHasSessionBus() {
  if (!IsSet("XDG_RUNTIME_DIR")) return false;
  std::error_code ignored;
  return std::filesystem::is_socket(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "bus", ignored);
}

}  // namespace

void KeepToTheDesktopsSessionBus() {
  setenv("DBUS_SYSTEM_BUS_ADDRESS", kUnreachable, 1);
  if (!IsSet("DBUS_SESSION_BUS_ADDRESS") && !RuntimeDirectoryHasSessionBus()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", kUnreachable, 1);
  }
}

}  // namespace host
