// The web build's word-at-a-time memcmp and wmemset against the native library's: every length up
// to a few steps of sixteen bytes, at every offset from an alignment, with the difference at every
// place (and in both directions, with bytes that differ in sign as char), and fills that must
// touch nothing beside their words.
#include "wasm/memory_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// The bytes compared end where their allocation ends, so that the sanitizers' build sees a read past
// them.
TEST(CompareBytes, AgreesWithMemcmpOnEveryLengthOffsetAndPlaceOfDifference) {
  const std::pair<unsigned char, unsigned char> kDifferences[] = {{0x01, 0x02}, {0x02, 0x01}, {0x80, 0x7F}, {0x00, 0xFF}};
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t count = 0; count <= 48; ++count) {
      std::vector<unsigned char> a(offset + count);
      for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<unsigned char>(i * 7 + 1);
      const std::vector<unsigned char> b = a;
      EXPECT_EQ(wasm_support::CompareBytes(a.data() + offset, b.data() + offset, count), 0) << offset << " " << count;
      for (std::size_t place = 0; place < count; ++place) {
        for (const auto& [mine, theirs] : kDifferences) {
          auto changedA = a;
          auto changedB = b;
          changedA[offset + place] = mine;
          changedB[offset + place] = theirs;
          if (place + 1 < count) changedB[offset + place + 1] ^= 0x55;  // a later difference changes nothing
          EXPECT_EQ(wasm_support::CompareBytes(changedA.data() + offset, changedB.data() + offset, count),
                    Sign(std::memcmp(changedA.data() + offset, changedB.data() + offset, count)))
              << "offset " << offset << " count " << count << " place " << place;
        }
      }
    }
  }
}

// Short fills at every length, and long ones up to more than a frame's rows; in a colour of four
// different bytes and in one of four equal ones, which is a byte fill.
TEST(FillWords, WritesEveryWordAskedAndNoOther) {
  constexpr std::uint32_t kGuard = 0xDEADBEEF;
  std::vector<std::size_t> counts;
  for (std::size_t count = 0; count <= 40; ++count) counts.push_back(count);
  for (std::size_t count : {1023, 1024, 1025, 4351, 8447, 8448, 20000}) counts.push_back(count);
  for (const std::uint32_t word : {0x00F0E1D2u, 0xC8C8C8C8u}) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      for (const std::size_t count : counts) {
        std::vector<std::uint32_t> words(offset + count + 8, kGuard);
        wasm_support::FillWords(words.data() + offset, word, count);
        for (std::size_t i = 0; i < words.size(); ++i) {
          const bool inside = i >= offset && i < offset + count;
          ASSERT_EQ(words[i], inside ? word : kGuard) << "offset " << offset << " count " << count << " word " << i;
        }
      }
    }
  }
}

}  // namespace
