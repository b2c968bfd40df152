// The sessions kept in tests/session/cases/ (each the shortest that showed a fault the storms or
// the fuzzer found, written down by them) played to the main dialog with the storm's checks, twice:
// everything holds in each. The page's test replays the same files in the browsers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support_session/checked_play.h"

namespace {

TEST(SessionCases, EveryKeptSessionPassesTheStormsChecks) {
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GRAFEXP_SESSION_CASES)) {
    if (entry.path().extension() != ".session") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string error;
    const std::vector<session::Action> actions = session::ParseSession(text, error);
    EXPECT_EQ(error, "") << entry.path();
    EXPECT_EQ(session::CheckSession(actions), "") << entry.path();
    ++played;
  }
  EXPECT_GT(played, 0) << "no case in " << GRAFEXP_SESSION_CASES;
}

}  // namespace
