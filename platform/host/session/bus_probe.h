// Whether a message bus named by a D-Bus address answers: the address read as libdbus would read
// it, but only its transports that reach a bus already running (a Unix socket by path or by
// abstract name), never those that start a process to find or be one (autolaunch:, unixexec:,
// launchd:, systemd:). Each socket is asked to begin the bus's handshake, and one that gives no
// answer within the time allowed counts as no bus, so that no later user of libdbus can be left
// waiting on it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// How long a session bus has to answer before the program goes on without it: many times what a
// desktop's bus takes on a loaded machine, and short enough that the window still shows at once.
inline constexpr std::chrono::milliseconds kBusAnswerTime{500};

// The first of the address's entries (separated by ';') that is a bus socket and answers within
// `within`, as it was written; nothing where none does.
std::optional<std::string> FirstAnsweringBus(std::string_view address, std::chrono::milliseconds within);

}  // namespace host
