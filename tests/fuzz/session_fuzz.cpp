// libFuzzer target of whole sessions: the input is read as session lines (session_language.h; the
// lines that are none are passed over) and played to the program's main dialog on the session
// host, twice, with the event storm's checks after every paint and every step (see
// checked_play.h). Under AddressSanitizer and UndefinedBehaviorSanitizer, with the coverage of the
// program and the whole layer guiding it, it reaches the states that random events rarely do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "support_session/checked_play.h"

namespace {

// Long enough for a session that opens a box's menu over a selection in a full box and goes on,
// short enough that every input plays in a few milliseconds.
constexpr std::size_t kMostActions = 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::vector<session::Action> actions =
      session::ParseSession(std::string_view(reinterpret_cast<const char*>(data), size), error, true);
  if (actions.size() > kMostActions) actions.resize(kMostActions);
  const std::string fault = session::CheckSession(actions);
  if (!fault.empty()) {
    std::fprintf(stderr, "session fault: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
