// Which buses the process is left to reach: the desktop's session bus by its address, whether named
// by the environment or found in the user's runtime folder (with the folder's odd bytes escaped as a
// D-Bus address wants them), when it answers; the address of no bus where the session has none, or
// one that never answers, or only an address that would start a bus; and never the system's bus.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <poll.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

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
    if (answerer_.joinable()) answerer_.join();
    if (listener_ >= 0) close(listener_);
    for (const char* name : kVariables) {
      const std::optional<std::string>& value = saved_[Index(name)];
      if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    std::filesystem::remove_all(folder_);
  }

  // A bus's socket at `path`: one that answers the first line of the handshake, as a bus does,
  // or one whose connections the kernel queues and no one ever reads.
  enum class Bus { Answering, Silent };
  void MakeBus(const std::filesystem::path& path, Bus kind) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, path.string().size());
    ASSERT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener_, 4), 0);
    if (kind == Bus::Answering) answerer_ = std::thread(AnswerOnce, listener_);
  }

  // The socket's address, with its spaces escaped as D-Bus addresses want them.
  static std::string AddressOf(const std::filesystem::path& path) {
    std::string address = "unix:path=" + path.string();
    for (std::size_t space; (space = address.find(' ')) != std::string::npos;) address.replace(space, 1, "%20");
    return address;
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
  int listener_ = -1;
  std::thread answerer_;

  static void AnswerOnce(int listener) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 10000) != 1) return;
    const int client = accept(listener, nullptr, nullptr);
    std::string heard;
    char bytes[64];
    for (ssize_t got; heard.find("\r\n") == std::string::npos && (got = read(client, bytes, sizeof bytes)) > 0;) {
      heard.append(bytes, static_cast<std::size_t>(got));
    }
    const std::string answer = "OK 0123456789abcdef0123456789abcdef\r\n";
    [[maybe_unused]] const ssize_t sent = send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(client);
  }
};

TEST_F(SessionBusTest, TheSessionsOwnAddressIsKeptAndTheSystemBusIsNever) {
  MakeBus(folder_ / "session", Bus::Answering);
  const std::string address = AddressOf(folder_ / "session") + ",guid=0123456789abcdef0123456789abcdef";
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/run/dbus/system_bus_socket", 1);
  host::KeepToTheDesktopsSessionBus();
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), address);
  EXPECT_EQ(Variable("DBUS_SYSTEM_BUS_ADDRESS"), host::kNoBusAddress);
  EXPECT_TRUE(host::NamesSessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS")));
}

// Of a list, libdbus takes the first entry it reaches: here the first that answers, and never one
// that starts a process to find or be a bus.
TEST_F(SessionBusTest, TheFirstAnsweringSocketOfAListIsKept) {
  MakeBus(folder_ / "session", Bus::Answering);
  const std::string answering = AddressOf(folder_ / "session");
  const std::string list = "autolaunch:;unixexec:path=/bin/true;unix:path=/nonexistent/bus;" + answering;
  setenv("DBUS_SESSION_BUS_ADDRESS", list.c_str(), 1);
  host::KeepToTheDesktopsSessionBus();
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), answering);
}

TEST_F(SessionBusTest, ABusThatNeverAnswersIsNoBus) {
  MakeBus(folder_ / "silent", Bus::Silent);
  setenv("DBUS_SESSION_BUS_ADDRESS", AddressOf(folder_ / "silent").c_str(), 1);
  host::KeepToTheDesktopsSessionBus();
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), host::kNoBusAddress);
}

TEST_F(SessionBusTest, AnAddressThatWouldStartABusOrReachesNoneIsNoBus) {
  for (const char* address : {"autolaunch:", "autolaunch:scope=*user", "unixexec:path=/usr/bin/dbus-daemon",
                              "launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET", "systemd:", "unix:path=/nonexistent/bus",
                              "unix:abstract=grafexp-test-no-such-bus", "unix:path=%2", "unix:", "nonsense"}) {
    setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    host::KeepToTheDesktopsSessionBus();
    EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), host::kNoBusAddress) << address;
  }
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
  MakeBus(folder_ / "bus", Bus::Answering);
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  host::KeepToTheDesktopsSessionBus();
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), AddressOf(folder_ / "bus"));
}

TEST_F(SessionBusTest, AnEmptyAddressNamesNoBusAndTheRuntimeFoldersIsLookedFor) {
  MakeBus(folder_ / "bus", Bus::Answering);
  setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  host::KeepToTheDesktopsSessionBus();
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), AddressOf(folder_ / "bus"));
}

}  // namespace
