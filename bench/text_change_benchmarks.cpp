// The accessibility module's search for what changed in a field's text, for one character typed in
// the middle of a 30,000-character box, beside the floor it is measured against: one comparison of
// the two texts' bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "host/accessibility/atk/atk_snapshot.h"

namespace {

constexpr int kCharacters = 30000;

// Spanish text, so that two-byte characters are among those compared.
std::string LongText() {
  const std::string words = "función exponencial ";
  std::string text;
  while (accessibility::CharacterCount(text) + accessibility::CharacterCount(words) <= kCharacters) text += words;
  while (accessibility::CharacterCount(text) < kCharacters) text += 'x';
  return text;
}

// The same text with one more character typed at its middle.
std::string WithOneTyped(const std::string& text) {
  const std::size_t middle = accessibility::ByteOfCharacter(text, kCharacters / 2);
  return text.substr(0, middle) + "5" + text.substr(middle);
}

void BM_TextChange(benchmark::State& state) {
  const std::string before = LongText();
  const std::string after = WithOneTyped(before);
  for (auto _ : state) {
    accessibility::TextChange change = accessibility::DiffText(before, after);
    benchmark::DoNotOptimize(change);
  }
  if (accessibility::DiffText(before, after).inserted != "5") state.SkipWithError("the change is not the one typed");
}

void BM_CompareTexts(benchmark::State& state) {
  const std::string before = LongText();
  const std::string after = before;
  for (auto _ : state) {
    int order = std::memcmp(before.data(), after.data(), before.size());
    benchmark::DoNotOptimize(order);
  }
}

BENCHMARK(BM_TextChange)->Name("text-change")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareTexts)->Name("compare-texts")->Unit(benchmark::kMicrosecond);

}  // namespace
