// The floating-point std::from_chars in two steps: the longest prefix that has the form `format`
// allows is found by hand, then that prefix alone is converted by strtod or strtof, which round
// correctly. The web build runs only in the "C" locale, where their decimal point is '.'.
#include "wasm/floating_from_chars.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace wasm_support {
namespace {

// What the scan found: where the number ends, and whether any of its digits is not zero (to tell
// an underflow from a true zero).
struct Span {
  const char* end = nullptr;
  bool nonzeroDigit = false;
};

bool IsDigit(char c, bool hex) { return hex ? std::isxdigit(static_cast<unsigned char>(c)) : (c >= '0' && c <= '9'); }

bool StartsWithWord(const char* first, const char* last, const char* word) {
  const std::size_t length = std::strlen(word);
  if (static_cast<std::size_t>(last - first) < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (std::tolower(static_cast<unsigned char>(first[i])) != word[i]) return false;
  }
  return true;
}

// "inf", "infinity" or "nan" with an optional "(letters, digits, underscores)"; nullptr when none.
const char* SpecialValueEnd(const char* first, const char* last) {
  if (StartsWithWord(first, last, "infinity")) return first + 8;
  if (StartsWithWord(first, last, "inf")) return first + 3;
  if (!StartsWithWord(first, last, "nan")) return nullptr;
  const char* end = first + 3;
  if (end == last || *end != '(') return end;
  const char* p = end + 1;
  while (p != last && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) ++p;
  return p != last && *p == ')' ? p + 1 : end;
}

// An exponent letter, an optional sign and at least one digit; `from` itself when there is none.
const char* ExponentEnd(const char* from, const char* last, char letter) {
  if (from == last || std::tolower(static_cast<unsigned char>(*from)) != letter) return from;
  const char* p = from + 1;
  if (p != last && (*p == '+' || *p == '-')) ++p;
  if (p == last || !IsDigit(*p, false)) return from;
  while (p != last && IsDigit(*p, false)) ++p;
  return p;
}

// The digits, point and exponent of a finite number; an empty span when there is no digit or a
// required exponent is missing.
Span NumberSpan(const char* first, const char* last, std::chars_format format) {
  const bool hex = format == std::chars_format::hex;
  Span span;
  bool digit = false;
  bool point = false;
  const char* p = first;
  for (; p != last; ++p) {
    if (IsDigit(*p, hex)) {
      digit = true;
      span.nonzeroDigit |= *p != '0';
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return {};
  if (hex) {
    span.end = ExponentEnd(p, last, 'p');
    return span;
  }
  const bool scientific = (format & std::chars_format::scientific) == std::chars_format::scientific;
  const bool fixed = (format & std::chars_format::fixed) == std::chars_format::fixed;
  if (!scientific) {
    span.end = p;
    return span;
  }
  span.end = ExponentEnd(p, last, 'e');
  if (span.end == p && !fixed) return {};
  return span;
}

template <typename Number>
Number Convert(const char* text);
template <>
double Convert<double>(const char* text) { return std::strtod(text, nullptr); }
template <>
float Convert<float>(const char* text) { return std::strtof(text, nullptr); }

template <typename Number>
std::from_chars_result Parse(const char* first, const char* last, Number& value, std::chars_format format) {
  const bool negative = first != last && *first == '-';
  const char* body = negative ? first + 1 : first;
  const char* specialEnd = SpecialValueEnd(body, last);
  const Span span = specialEnd ? Span{specialEnd, false} : NumberSpan(body, last, format);
  if (span.end == nullptr) return {first, std::errc::invalid_argument};

  // The C functions need a terminated string, and "0x" before the digits of a hexadecimal one.
  std::string text(negative ? "-" : "");
  if (format == std::chars_format::hex && !specialEnd) text += "0x";
  text.append(body, span.end);
  const Number converted = Convert<Number>(text.c_str());
  const bool overflow = std::isinf(converted) && !specialEnd;
  const bool underflow = converted == 0 && span.nonzeroDigit;
  if (overflow || underflow) return {span.end, std::errc::result_out_of_range};
  value = converted;
  return {span.end, std::errc{}};
}

}  // namespace

std::from_chars_result FloatingFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format) {
  return Parse(first, last, value, format);
}

std::from_chars_result FloatingFromChars(const char* first, const char* last, float& value,
                                         std::chars_format format) {
  return Parse(first, last, value, format);
}

}  // namespace wasm_support
