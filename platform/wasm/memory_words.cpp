// Word-at-a-time comparison and fill (see memory_words.h). The frame's rows are compared with what
// was last shown after every paint and the dialog's areas are filled row by row, so these run over
// the whole frame each time it is painted.
#include "wasm/memory_words.h"

namespace wasm_support {
namespace {

std::uint64_t Load64(const unsigned char* bytes) {
  std::uint64_t word;
  __builtin_memcpy(&word, bytes, sizeof word);  // one unaligned load, never a call
  return word;
}

}  // namespace

int CompareBytes(const void* first, const void* second, std::size_t count) {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  std::size_t i = 0;
  // Sixteen bytes a step while they agree; the first difference is then looked for byte by byte.
  for (; i + 16 <= count; i += 16) {
    if (((Load64(a + i) ^ Load64(b + i)) | (Load64(a + i + 8) ^ Load64(b + i + 8))) != 0) break;
  }
  for (; i < count; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void FillWords(std::uint32_t* first, std::uint32_t word, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) first[i] = word;
}

}  // namespace wasm_support
