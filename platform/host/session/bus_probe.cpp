// A bus is asked as libdbus first asks it: the connection's first byte, then the request to
// authenticate as this user (SASL's EXTERNAL mechanism). Any line back (OK, REJECTED, ERROR) is an
// answer: something that speaks the bus's protocol is there. The socket is then closed, before the
// handshake ends, so the bus counts no client. Its waits are bounded by the socket's own timeouts,
// which a Unix socket's connect honours too, while the listener's queue is full.
#include "host/session/bus_probe.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// A socket's file descriptor, closed when it goes.
class OwnedSocket {
 public:
  OwnedSocket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  OwnedSocket(const OwnedSocket&) = delete;
  OwnedSocket& operator=(const OwnedSocket&) = delete;
  ~OwnedSocket() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An address's value with its %XX escapes undone; nothing where an escape is cut short or not hex.
std::optional<std::string> Unescaped(std::string_view value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      plain += value[i];
      continue;
    }
    if (i + 2 >= value.size()) return std::nullopt;
    const int high = HexDigit(value[i + 1]);
    const int low = HexDigit(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    plain += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return plain;
}

// The value of `key` among an entry's "key=value,key=value" parameters, unescaped.
std::optional<std::string> ParameterOf(std::string_view parameters, std::string_view key) {
  while (!parameters.empty()) {
    const std::size_t comma = parameters.find(',');
    const std::string_view pair = parameters.substr(0, comma);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == key) return Unescaped(pair.substr(equals + 1));
    if (comma == std::string_view::npos) break;
    parameters.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

// The socket address of an entry "unix:path=…" or "unix:abstract=…", with its length.
struct UnixAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

std::optional<UnixAddress> UnixAddressOf(std::string_view entry) {
  constexpr std::string_view kUnix = "unix:";
  if (!entry.starts_with(kUnix)) return std::nullopt;
  const std::string_view parameters = entry.substr(kUnix.size());
  UnixAddress unix;
  unix.address.sun_family = AF_UNIX;
  std::optional<std::string> name = ParameterOf(parameters, "path");
  std::size_t start = 0;
  if (!name) {
    name = ParameterOf(parameters, "abstract");
    start = 1;  // an abstract name is the bytes after a leading zero
  }
  if (!name || name->empty() || start + name->size() >= sizeof unix.address.sun_path) return std::nullopt;
  name->copy(unix.address.sun_path + start, name->size());
  unix.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name->size() + (start == 0 ? 1 : 0));
  return unix;
}

// Sets both of the socket's timeouts to what is left until `deadline`; false once it has passed.
bool WaitsUntil(int fd, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
  if (left <= 0) return false;
  const timeval timeout{.tv_sec = static_cast<time_t>(left / 1000000), .tv_usec = static_cast<suseconds_t>(left % 1000000)};
  return setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0 &&
         setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0;
}

// The handshake's first line: a zero byte, then EXTERNAL with this user's id in hex of its digits.
std::string AuthenticationRequest() {
  std::string request("\0AUTH EXTERNAL ", 15);
  for (const char digit : std::to_string(getuid())) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(digit));
    request += hex;
  }
  return request + "\r\n";
}

bool AnswersWithin(const UnixAddress& unix, Clock::time_point deadline) {
  const OwnedSocket probe;
  if (probe.fd() < 0 || !WaitsUntil(probe.fd(), deadline)) return false;
  if (connect(probe.fd(), reinterpret_cast<const sockaddr*>(&unix.address), unix.length) != 0) return false;
  const std::string request = AuthenticationRequest();
  for (std::size_t sent = 0; sent < request.size();) {
    if (!WaitsUntil(probe.fd(), deadline)) return false;
    const ssize_t written = send(probe.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) sent += static_cast<std::size_t>(written);
  }
  std::string answer;
  while (answer.find("\r\n") == std::string::npos) {
    if (!WaitsUntil(probe.fd(), deadline)) return false;
    char bytes[256];
    const ssize_t got = recv(probe.fd(), bytes, sizeof bytes, 0);
    if (got == 0 || (got < 0 && errno != EINTR)) return false;
    if (got > 0) answer.append(bytes, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

std::optional<std::string> FirstAnsweringBus(std::string_view address, std::chrono::milliseconds within) {
  const Clock::time_point deadline = Clock::now() + within;
  while (!address.empty()) {
    const std::size_t semicolon = address.find(';');
    const std::string_view entry = address.substr(0, semicolon);
    if (const std::optional<UnixAddress> unix = UnixAddressOf(entry); unix && AnswersWithin(*unix, deadline)) {
      return std::string(entry);
    }
    if (semicolon == std::string_view::npos) break;
    address.remove_prefix(semicolon + 1);
  }
  return std::nullopt;
}

}  // namespace host
