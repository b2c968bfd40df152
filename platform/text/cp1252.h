// Windows-1252, the code page of every text that the program keeps and draws, and its conversion to
// and from Unicode. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page; they
// are shown as the C1 control of the same number so that no byte is ever lost.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The Unicode code point of one Windows-1252 byte.
char32_t UnicodeFromCp1252(unsigned char byte);

// The Windows-1252 byte of a code point, or '?' when the code page has no such character.
unsigned char Cp1252FromUnicode(char32_t codePoint);

// UTF-8 to Windows-1252: each character outside the code page becomes '?', and each malformed
// UTF-8 sequence one '?'.
std::string Cp1252FromUtf8(std::string_view utf8);

std::string Utf8FromCp1252(std::string_view cp1252);

// Appends one code point to `out` as UTF-8.
void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace text
