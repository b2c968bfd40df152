// Windows-1252 conversions. Only 0x80 to 0x9F differ from Latin-1, so one 32-entry table suffices.
#include "text/cp1252.h"

#include <array>

namespace text {
namespace {

// Indexed by byte - 0x80, and searched the other way for the byte, so the order of the entries is
// the code page itself: entry 0 makes 0x80 the euro sign, U+20AC.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 character at `pos`, advancing it; returns U+FFFD for a malformed sequence.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  // Needs `pos` inside the text. At least this byte is consumed whatever follows, which is what
  // ends the caller's loop.
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length; a smaller result is an overlong form, such as
  // C0 80 for 0.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks a sequence is left unconsumed and decoded next as its own character: C3
    // 41 gives U+FFFD, then 'A'.
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return 0xFFFD;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace

// The ranges pick the shortest form; the code point is not checked, so it must be no more than
// 0x10FFFF.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}


char32_t UnicodeFromCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

// The table search also returns the C1 controls it holds, so U+0081 gives 0x81, while U+0080 and
// the decoder's U+FFFD give '?'.
unsigned char Cp1252FromUnicode(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<unsigned char>(codePoint);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return '?';
}

std::string Cp1252FromUtf8(std::string_view utf8) {
  std::string out;
  // Each output byte uses up at least one input byte, so this is never too small.
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) out += static_cast<char>(Cp1252FromUnicode(DecodeUtf8(utf8, pos)));
  return out;
}

std::string Utf8FromCp1252(std::string_view cp1252) {
  std::string out;
  // Only a first estimate: a byte such as 0x80 takes three bytes in UTF-8, and the string grows if
  // needed.
  out.reserve(cp1252.size() * 2);
  for (char c : cp1252) AppendUtf8(UnicodeFromCp1252(static_cast<unsigned char>(c)), out);
  return out;
}

}  // namespace text
