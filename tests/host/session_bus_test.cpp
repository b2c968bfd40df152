// Which buses the process is left to reach: the desktop's session bus by its address, whether named
// by the environment or found in the user's runtime folder (with the folder's odd bytes escaped as a
// D-Bus address wants them), the address of no bus where the session has none, and never the
// system's bus.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "host/session/session_bus.h"

namespace {

// Sets the buses' variables and the runtime folder for one case, and puts them back afterwards.
class SessionBusTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_[Index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    folder_ = std::filesystem::temp_directory_path() / ("grafexp bus test " + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }

  void TearDown() override {
    for (const char* name : kVariables) {
      const std::optional<std::string>& value = saved_[Index(name)];
      if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    std::filesystem::remove_all(folder_);
  }

  // A listening socket at the runtime folder's "bus", as a desktop's session bus leaves there.
  void MakeRuntimeBus() {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder_ / "bus").string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(socket);
  }

  static std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
  }

  std::filesystem::path folder_;

 private:
  static constexpr const char* kVariables[] = {"DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
  static std::size_t Index(const char* name) {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (std::string_view(kVariables[i]) == name) return i;
    }
    return 0;
  }
  std::optional<std::string> saved_[std::size(kVariables)];
};

TEST_F(SessionBusTest, TheSessionsOwnAddressIsKeptAndTheSystemBusIsNever) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/run/dbus/system_bus_socket", 1);
  host::KeepToTheDesktopsSessionBus();
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
  EXPECT_EQ(Variable("DBUS_SYSTEM_BUS_ADDRESS"), host::kNoBusAddress);
  EXPECT_TRUE(host::NamesSessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS")));
}

TEST_F(SessionBusTest, NoBusUnsetOrEmptyIsTheAddressOfNoBus) {
  for (const char* given : {static_cast<const char*>(nullptr), ""}) {
    if (given) setenv("DBUS_SESSION_BUS_ADDRESS", given, 1); else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);  // a runtime folder without a bus in it
    host::KeepToTheDesktopsSessionBus();
    EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), host::kNoBusAddress) << (given ? "empty" : "unset");
    EXPECT_FALSE(host::NamesSessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS")));
  }
}

TEST_F(SessionBusTest, TheRuntimeFoldersBusIsNamedByItsEscapedAddress) {
  MakeRuntimeBus();
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  host::KeepToTheDesktopsSessionBus();
  std::string expected = "unix:path=" + folder_.string() + "/bus";
  for (std::size_t space; (space = expected.find(' ')) != std::string::npos;) expected.replace(space, 1, "%20");
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), expected);
}

}  // namespace
