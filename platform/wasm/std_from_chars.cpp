// The floating-point std::from_chars of the web build (declared in wasm/include/charconv).
#include <charconv>

#include "wasm/floating_from_chars.h"

_LIBCPP_BEGIN_NAMESPACE_STD
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
  return wasm_support::FloatingFromChars(first, last, value, format);
}

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format) {
  return wasm_support::FloatingFromChars(first, last, value, format);
}
_LIBCPP_END_NAMESPACE_STD
