// The web build's memcmp and wmemset, in place of the C library's byte-at-a-time and
// character-at-a-time ones: the linker takes these before the library's. This file is compiled
// without the compiler's knowledge of the two names, so that it does not turn them into calls of
// themselves.
#include <cstring>
#include <cwchar>

#include "wasm/memory_words.h"

static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "a wide character is one 32-bit word");

extern "C" int memcmp(const void* first, const void* second, std::size_t count) {
  return wasm_support::CompareBytes(first, second, count);
}

extern "C" wchar_t* wmemset(wchar_t* first, wchar_t character, std::size_t count) {
  wasm_support::FillWords(reinterpret_cast<std::uint32_t*>(first), static_cast<std::uint32_t>(character), count);
  return first;
}
