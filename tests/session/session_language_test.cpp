// The session lines read back as they were written, and the lines that are no action are refused
// with the reason.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support_session/session_language.h"

namespace {

using session::Action;
using session::ActionKind;

// On a refused line the failure is recorded and a default Action returned, so the calling test
// carries on with its other checks.
Action Parsed(const std::string& line) {
  std::string error;
  const std::optional<Action> action = session::ParseLine(line, error);
  EXPECT_TRUE(action.has_value()) << line << ": " << error;
  return action.value_or(Action{});
}

TEST(SessionLanguage, EveryKindOfLineReadsBackAsWritten) {
  for (const char* line : {"move 12 300", "move-held -5 480", "down 40 301", "down 40 301 2", "up 40 301",
                           "right-down 60 300 2", "right-up 60 300", "keydown Tab shift", "keyup Control",
                           "keydown Digit7", "keydown A control alt repeat", "keydown 0x07", "type-key 7", "type-key q",
                           "type-key \\x20", "text 1,5/0,5",
                           "text \xC3\xA1\xE2\x82\xAC", "text a\\\\b\\x00c\\x0A", "text  2\\x20", "compose-start",
                           "compose \xC3\xA9", "compose-end \xC3\xA9", "clipboard -2", "paste 0,5\\x0A7", "copy",
                           "cut", "blur", "focus", "zoom 1.25", "resize 360 640", "minimize", "restore", "expose",
                           "close", "tap 19 307", "wheel 0 -120", "ax-focus 52 307", "ax-press 19 325",
                           "ax-select 4 0"}) {
    EXPECT_EQ(session::WriteLine(Parsed(line)), line);
  }
}

TEST(SessionLanguage, FieldsMeanWhatTheySay) {
  const Action down = Parsed("down 40 301 2");
  EXPECT_EQ(down.kind, ActionKind::Down);
  EXPECT_EQ(down.x, 40);
  EXPECT_EQ(down.y, 301);
  EXPECT_EQ(down.clicks, 2);
  const Action key = Parsed("keydown 9 shift control");
  EXPECT_EQ(key.key, 0x09);
  EXPECT_TRUE(key.shift && key.control && !key.alt && !key.repeat);
  EXPECT_EQ(Parsed("keyup Z").key, 'Z');
  EXPECT_EQ(Parsed("keyup Digit0").key, '0');
  EXPECT_EQ(Parsed("text a\\\\b\\x00c").text, std::string("a\\b\0c", 5));
  EXPECT_EQ(Parsed("text  2").text, " 2");
  EXPECT_EQ(Parsed("zoom 1.5").ratio, 1.5);
  // A typed key is the key that types the character: a letter's virtual key is its capital.
  for (const auto& [line, virtualKey, typed] : {std::tuple{"type-key q", 'Q', "q"}, std::tuple{"type-key 0", '0', "0"},
                                         std::tuple{"type-key \\x20", ' ', " "}}) {
    const Action typing = Parsed(line);
    EXPECT_EQ(typing.kind, ActionKind::TypeKey) << line;
    EXPECT_EQ(typing.key, virtualKey) << line;
    EXPECT_EQ(typing.text, typed) << line;
  }
}

// A comment and a bad line both yield no action; the empty error is what tells them apart.
TEST(SessionLanguage, CommentsAndBlankLinesAreNoActions) {
  std::string error;
  for (const char* line : {"", "   ", "# seed 7", "  # note"}) {
    EXPECT_FALSE(session::ParseLine(line, error).has_value()) << line;
    EXPECT_EQ(error, "") << line;
  }
}

TEST(SessionLanguage, LinesThatAreNoActionsSayWhy) {
  struct Case {
    const char* line;
    const char* why;
  };
  for (const Case& c : {Case{"jump 1 2", "not an action"}, Case{"down 1", "wants two numbers"},
                        Case{"up 1 2 3", "wants two numbers"}, Case{"move a 2", "a number that is none"},
                        Case{"down 1 2 0", "a number that is none"}, Case{"keydown", "wants a key"},
                        Case{"keydown Hyper", "an unknown key"}, Case{"keydown 300", "an unknown key"},
                        Case{"keyup Tab meta", "an unknown modifier"}, Case{"text a\\q", "a broken escape"},
                        Case{"text \\x4", "a broken escape"}, Case{"zoom", "wants a ratio"},
                        Case{"zoom 100", "wants a ratio"}, Case{"blur now", "takes nothing more"},
                        Case{"tap 1 2 2", "wants two numbers"}, Case{"ax-select 3", "wants two numbers"},
                        Case{"type-key Q", "no key types it alone"}, Case{"type-key ,", "no key types it alone"},
                        Case{"type-key 12", "no key types it alone"}, Case{"type-key", "no key types it alone"},
                        Case{"type-key \\xC3\\xA1", "no key types it alone"}}) {
    std::string error;
    EXPECT_FALSE(session::ParseLine(c.line, error).has_value()) << c.line;
    EXPECT_EQ(error.substr(0, error.find(':')), c.why) << c.line;
  }
}

// Strict parsing keeps the one action before "bogus" and reports that line; lenient parsing passes
// over it, reaches "up 1 2" and reports nothing. The first line ends in a carriage return and line
// feed, which must not spoil its last number.
TEST(SessionLanguage, ASessionStopsAtItsFirstBadLineUnlessLenient) {
  const std::string text = "down 1 2\r\n# a comment\n\nbogus\nup 1 2";
  std::string error;
  EXPECT_EQ(session::ParseSession(text, error).size(), 1u);
  EXPECT_EQ(error, "not an action: bogus");
  std::string lenientError;
  EXPECT_EQ(session::ParseSession(text, lenientError, true).size(), 2u);
  EXPECT_EQ(lenientError, "");
}

}  // namespace
