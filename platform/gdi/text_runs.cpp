// The store of finished opaque text runs: a fixed table of runs, found through an open-addressed
// index by a hash of their key, and one block of pixels that the runs' cells are laid out in one
// after another.
#include "gdi/text_runs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace gdi {
namespace {

// Enough for every text the dialog shows at once, several times over.
constexpr std::size_t kMaxRuns = 128;
constexpr std::size_t kMaxTextBytes = 96;
constexpr std::size_t kPoolPixels = 64 * 1024;
// Twice the runs, so that a probe rarely passes more than one other run; never full, so every
// probe ends at an empty slot.
constexpr int kIndexBits = 8;
constexpr std::size_t kIndexSlots = std::size_t{1} << kIndexBits;
static_assert(kIndexSlots >= 2 * kMaxRuns && kMaxRuns < 256, "index slots hold a run's place plus one in a byte");

struct KeptRun {
  KeptTextRun cells{};
  std::uint64_t hash = 0;
  const FontInstance* font = nullptr;
  std::uint32_t ink = 0;
  std::uint32_t background = 0;
  std::size_t length = 0;
  std::array<char, kMaxTextBytes> text{};
};

struct Store {
  std::array<KeptRun, kMaxRuns> runs;
  std::size_t runCount = 0;
  std::array<std::uint8_t, kIndexSlots> index{};  // a run's place in `runs` plus one, 0 for none
  // The hashes of the runs asked to be kept once, the oldest overwritten first: a run is kept the
  // second time it is drawn, so a text drawn only once costs no memory.
  std::array<std::uint64_t, kMaxRuns> seenOnce{};
  std::size_t nextSeen = 0;
  // kPoolPixels once the first run is kept, left uninitialised: only the pages runs are drawn
  // into become resident.
  std::unique_ptr<std::uint32_t[]> pixels;
  std::size_t pixelsUsed = 0;
};

Store& TheStore() {
  static Store store;
  return store;
}

template <class Word>
Word Load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
  return hash ^ (hash >> 29);
}

// A multiply-and-shift hash of the key's fields and of its bytes eight at a time (the last word
// overlapping the one before it), so that a text costs one multiplication per eight bytes. Equal
// hashes prove nothing: a run found by its hash is compared byte for byte.
std::uint64_t HashOf(const TextRunKey& key) {
  std::uint64_t hash = Mixed(reinterpret_cast<std::uintptr_t>(key.font), std::uint64_t{key.ink} << 32 | key.background);
  const char* bytes = key.text.data();
  std::size_t count = key.text.size();
  if (count >= 8) {
    for (; count > 8; count -= 8, bytes += 8) hash = Mixed(hash, Load<std::uint64_t>(bytes));
    hash = Mixed(hash, Load<std::uint64_t>(bytes + count - 8));
  } else if (count >= 4) {
    hash = Mixed(hash, Load<std::uint32_t>(bytes) | std::uint64_t{Load<std::uint32_t>(bytes + count - 4)} << 32);
  } else if (count > 0) {
    const auto byte = [bytes](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(bytes[i])}; };
    hash = Mixed(hash, byte(0) | byte(count / 2) << 8 | byte(count - 1) << 16);
  }
  return Mixed(hash, key.text.size());
}

std::size_t FirstSlot(std::uint64_t hash) { return static_cast<std::size_t>(hash >> (64 - kIndexBits)); }
std::size_t NextSlot(std::size_t slot) { return (slot + 1) & (kIndexSlots - 1); }

bool Matches(const KeptRun& run, std::uint64_t hash, const TextRunKey& key) {
  return run.hash == hash && run.font == key.font && run.ink == key.ink && run.background == key.background &&
         run.length == key.text.size() && std::memcmp(run.text.data(), key.text.data(), key.text.size()) == 0;
}

void Clear(Store& store) {
  store.runCount = 0;
  store.pixelsUsed = 0;
  store.index.fill(0);
}

}  // namespace

const KeptTextRun* FindTextRun(const TextRunKey& key) {
  const Store& store = TheStore();
  const std::uint64_t hash = HashOf(key);
  for (std::size_t slot = FirstSlot(hash); store.index[slot] != 0; slot = NextSlot(slot)) {
    const KeptRun& run = store.runs[store.index[slot] - 1u];
    if (Matches(run, hash, key)) return &run.cells;
  }
  return nullptr;
}

KeptTextRun* KeepTextRun(const TextRunKey& key, int width, int height) {
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (key.text.size() > kMaxTextBytes || width <= 0 || height <= 0 || size > kPoolPixels / 8) return nullptr;
  Store& store = TheStore();
  const std::uint64_t hash = HashOf(key);
  if (std::find(store.seenOnce.begin(), store.seenOnce.end(), hash) == store.seenOnce.end()) {
    store.seenOnce[store.nextSeen] = hash;
    store.nextSeen = (store.nextSeen + 1) % kMaxRuns;
    return nullptr;
  }
  if (!store.pixels) store.pixels.reset(new std::uint32_t[kPoolPixels]);
  if (store.runCount == kMaxRuns || store.pixelsUsed + size > kPoolPixels) Clear(store);
  std::size_t slot = FirstSlot(hash);
  while (store.index[slot] != 0) slot = NextSlot(slot);
  store.index[slot] = static_cast<std::uint8_t>(store.runCount + 1);
  std::uint32_t* room = store.pixels.get() + store.pixelsUsed;
  store.pixelsUsed += size;
  KeptRun& run = store.runs[store.runCount++];
  run.cells = KeptTextRun{room, width, height, Overhang{}};
  run.hash = hash;
  run.font = key.font;
  run.ink = key.ink;
  run.background = key.background;
  run.length = key.text.size();
  std::memcpy(run.text.data(), key.text.data(), key.text.size());
  return &run.cells;
}

}  // namespace gdi
