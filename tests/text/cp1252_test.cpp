// Windows-1252 to and from UTF-8: every byte survives the round trip, characters outside the code
// page and malformed UTF-8 become '?'.
#include "text/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Conversion {
  const char* utf8;
  const char* cp1252;
};

TEST(Cp1252FromUtf8, ConvertsCharactersOfTheCodePage) {
  const Conversion cases[] = {
      {"plain ASCII 0-9 (0;15]", "plain ASCII 0-9 (0;15]"},
      {"funci\xC3\xB3n as\xC3\xADntota gr\xC3\xA1" "fica", "funci\xF3n as\xEDntota gr\xE1" "fica"},
      {"\xE2\x82\xAC", "\x80"},          // euro sign
      {"\xC5\xB8", "\x9F"},              // Y with diaeresis, the last of the 0x80 row
      {"\xE2\x80\x9C\xE2\x80\x9D", "\x93\x94"},  // curly quotes
      {"\xC3\xBF", "\xFF"},
  };
  for (const Conversion& c : cases) EXPECT_EQ(text::Cp1252FromUtf8(c.utf8), c.cp1252) << c.utf8;
}

TEST(Cp1252FromUtf8, ReplacesWhatItCannotConvertWithOneQuestionMarkEach) {
  const Conversion cases[] = {
      {"a\xE2\x86\x92" "b", "a?b"},        // an arrow, outside the code page
      {"\xF0\x9F\x98\x80", "?"},          // a four-byte character
      {"\xC3(", "?("},                    // a lead byte without its continuation
      {"x\xE2\x82", "x?"},                // cut off at the end
      {"\xC0\xAF", "?"},                  // overlong form of '/'
      {"\xED\xA0\x80", "?"},              // a surrogate
      {"\xF4\x90\x80\x80", "?"},          // past U+10FFFF
      {"\x80\x80", "??"},                 // stray continuation bytes
      {"\xFF", "?"},
  };
  for (const Conversion& c : cases) EXPECT_EQ(text::Cp1252FromUtf8(c.utf8), c.cp1252) << c.cp1252;
}

TEST(Utf8FromCp1252, ConvertsEachByte) {
  const Conversion cases[] = {
      {"mismo bot\xC3\xB3n.", "mismo bot\xF3n."},
      {"\xE2\x82\xAC", "\x80"},
      {"\xC2\x81", "\x81"},  // a byte without a character keeps its C1 control
      {"\xC3\xA1\xC3\xAD\xC3\xB3", "\xE1\xED\xF3"},
  };
  for (const Conversion& c : cases) EXPECT_EQ(text::Utf8FromCp1252(c.cp1252), c.utf8) << c.utf8;
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(text::Cp1252FromUtf8(text::Utf8FromCp1252(all)), all);
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    EXPECT_EQ(text::Cp1252FromUnicode(text::UnicodeFromCp1252(b)), b) << byte;
  }
  EXPECT_EQ(text::Cp1252FromUnicode(0x0100), '?');
  EXPECT_EQ(text::UnicodeFromCp1252(0x80), U'\u20AC');
}

}  // namespace
