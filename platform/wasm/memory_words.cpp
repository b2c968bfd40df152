// Comparison and fill sixty-four bytes a step (see memory_words.h). The frame's rows are compared with what
// was last shown after every paint and the dialog's areas are filled row by row, so these run over
// the whole frame each time it is painted.
#include "wasm/memory_words.h"

namespace wasm_support {
namespace {

// Sixteen bytes as one value: a vector register natively, one v128 in the web build's module.
using Block = std::uint64_t __attribute__((vector_size(16)));
using FourWords = std::uint32_t __attribute__((vector_size(16)));

Block LoadBlock(const unsigned char* bytes) {
  Block block;
  __builtin_memcpy(&block, bytes, sizeof block);  // one unaligned load, never a call
  return block;
}

// Whether the 64 bytes at `a` and `b` differ anywhere: four loads of each, one test.
bool SixtyFourDiffer(const unsigned char* a, const unsigned char* b) {
  const Block differ = (LoadBlock(a) ^ LoadBlock(b)) | (LoadBlock(a + 16) ^ LoadBlock(b + 16)) |
                       (LoadBlock(a + 32) ^ LoadBlock(b + 32)) | (LoadBlock(a + 48) ^ LoadBlock(b + 48));
  return (differ[0] | differ[1]) != 0;
}

bool SixteenDiffer(const unsigned char* a, const unsigned char* b) {
  const Block differ = LoadBlock(a) ^ LoadBlock(b);
  return (differ[0] | differ[1]) != 0;
}

// Fills sixty-four bytes a step: four vector stores.
void FillBySteps(std::uint32_t* first, std::uint32_t word, std::size_t count) {
  const FourWords four = {word, word, word, word};
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    __builtin_memcpy(first + i, &four, sizeof four);
    __builtin_memcpy(first + i + 4, &four, sizeof four);
    __builtin_memcpy(first + i + 8, &four, sizeof four);
    __builtin_memcpy(first + i + 12, &four, sizeof four);
  }
  for (; i < count; ++i) first[i] = word;
}

}  // namespace

int CompareBytes(const void* first, const void* second, std::size_t count) {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  std::size_t i = 0;
  // Sixty-four bytes a step while they agree (a frame's unchanged rows), then sixteen; the first
  // difference is then looked for byte by byte.
  for (; i + 64 <= count && !SixtyFourDiffer(a + i, b + i); i += 64) {
  }
  for (; i + 16 <= count && !SixteenDiffer(a + i, b + i); i += 16) {
  }
  for (; i < count; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void FillWords(std::uint32_t* first, std::uint32_t word, std::size_t count) {
  // A word of four equal bytes (black, a dark high-contrast background) is a byte fill, memory.fill in
  // the module, which the engines run as their own memset. Any other colour is written by hand: the
  // paint's spans are rows of a few hundred pixels, too short for a copy by the engine to pay.
  if (word == (word & 0xFFu) * 0x01010101u) {
    __builtin_memset(first, static_cast<int>(word & 0xFFu), count * sizeof word);
    return;
  }
  FillBySteps(first, word, count);
}

}  // namespace wasm_support
