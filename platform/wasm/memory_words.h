// Comparing and filling memory a word at a time, for a C library whose memcmp and wmemset work a
// byte or a character at a time (memory_functions.cpp puts these in their place). The results are
// those of memcmp and wmemset: the sign of the first differing byte, as unsigned char, and `count`
// copies of the word.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wasm_support {

int CompareBytes(const void* first, const void* second, std::size_t count);
void FillWords(std::uint32_t* first, std::uint32_t word, std::size_t count);

}  // namespace wasm_support
