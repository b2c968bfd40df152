// Reading a floating-point number from characters as std::from_chars does (the forms of
// std::chars_format, "inf", "infinity", "nan" and "nan(...)" in any case, an optional leading '-'),
// for a standard library that lacks it. The number is rounded correctly, ignores the locale, and is
// left untouched when no number is there or when it does not fit the type.
#pragma once

#include <charconv>

namespace wasm_support {

std::from_chars_result FloatingFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format);
std::from_chars_result FloatingFromChars(const char* first, const char* last, float& value,
                                         std::chars_format format);

}  // namespace wasm_support
