// The session bus is the desktop's when DBUS_SESSION_BUS_ADDRESS names it or when the user's
// runtime folder holds its socket, and when it answers there (host/session/bus_probe.h); libdbus's
// other ways of finding one, launching its own or having an address start one, are shut off, and so
// is the system's bus. The bus that answered is written into the variable, so that the variable
// alone says from then on whether there is a session bus.
#include "host/session/session_bus.h"

#include "host/environment.h"
#include "host/session/bus_probe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace host {
namespace {

// A D-Bus address's value: bytes other than letters, digits and -_/.\* are written as %XX.
std::string EscapedForAddress(const std::string& value) {
  std::string escaped;
  for (const char c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       std::string_view("-_/.\\*").find(c) != std::string_view::npos;
    if (plain) {
      escaped += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      escaped += hex;
    }
  }
  return escaped;
}

// The address of the session bus's socket in the user's runtime folder, or "" where there is none.
std::string RuntimeFolderSessionBus() {
  if (!EnvironmentHas("XDG_RUNTIME_DIR")) return {};
  const std::filesystem::path socket = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "bus";
  std::error_code ignored;
  if (!std::filesystem::is_socket(socket, ignored)) return {};
  return "unix:path=" + EscapedForAddress(socket.string());
}

}  // namespace

void KeepToTheDesktopsSessionBus() {
  const std::string noBus(kNoBusAddress);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus.c_str(), 1);
  const std::string named =
      EnvironmentHas("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : RuntimeFolderSessionBus();
  const std::optional<std::string> answering =
      named.empty() ? std::nullopt : FirstAnsweringBus(named, kBusAnswerTime);
  setenv("DBUS_SESSION_BUS_ADDRESS", answering ? answering->c_str() : noBus.c_str(), 1);
}

}  // namespace host
