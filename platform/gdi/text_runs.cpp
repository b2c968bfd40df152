// The store of finished opaque text runs: a fixed table of runs, looked up by a hash of their key,
// and one block of pixels that the runs' cells are laid out in one after another.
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

struct KeptRun {
  std::uint64_t hash = 0;
  const FontInstance* font = nullptr;
  std::uint32_t ink = 0;
  std::uint32_t background = 0;
  int width = 0;
  int height = 0;
  std::size_t length = 0;
  std::array<char, kMaxTextBytes> text{};
  std::size_t firstPixel = 0;
};

struct Store {
  std::array<KeptRun, kMaxRuns> runs;
  std::size_t runCount = 0;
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

// FNV-1a over the key's fields and bytes.
std::uint64_t HashOf(const TextRunKey& key, int width, int height) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  auto mix = [&hash](std::uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash ^= (value >> (8 * byte)) & 0xFFu;
      hash *= 0x100000001b3u;
    }
  };
  mix(reinterpret_cast<std::uintptr_t>(key.font));
  mix(key.ink);
  mix(key.background);
  mix(static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  for (char byte : key.text) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3u;
  }
  return hash;
}

bool Matches(const KeptRun& run, std::uint64_t hash, const TextRunKey& key, int width, int height) {
  return run.hash == hash && run.font == key.font && run.ink == key.ink && run.background == key.background &&
         run.width == width && run.height == height && run.length == key.text.size() &&
         std::memcmp(run.text.data(), key.text.data(), key.text.size()) == 0;
}

}  // namespace

const std::uint32_t* FindTextRun(const TextRunKey& key, int width, int height) {
  Store& store = TheStore();
  const std::uint64_t hash = HashOf(key, width, height);
  for (std::size_t i = 0; i < store.runCount; ++i) {
    const KeptRun& run = store.runs[i];
    if (Matches(run, hash, key, width, height)) return store.pixels.get() + run.firstPixel;
  }
  return nullptr;
}

std::uint32_t* KeepTextRun(const TextRunKey& key, int width, int height) {
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (key.text.size() > kMaxTextBytes || width <= 0 || height <= 0 || size > kPoolPixels / 8) return nullptr;
  Store& store = TheStore();
  const std::uint64_t hash = HashOf(key, width, height);
  if (std::find(store.seenOnce.begin(), store.seenOnce.end(), hash) == store.seenOnce.end()) {
    store.seenOnce[store.nextSeen] = hash;
    store.nextSeen = (store.nextSeen + 1) % kMaxRuns;
    return nullptr;
  }
  if (!store.pixels) store.pixels.reset(new std::uint32_t[kPoolPixels]);
  if (store.runCount == kMaxRuns || store.pixelsUsed + size > kPoolPixels) {
    store.runCount = 0;
    store.pixelsUsed = 0;
  }
  KeptRun& run = store.runs[store.runCount++];
  run.hash = hash;
  run.font = key.font;
  run.ink = key.ink;
  run.background = key.background;
  run.width = width;
  run.height = height;
  run.length = key.text.size();
  std::memcpy(run.text.data(), key.text.data(), key.text.size());
  run.firstPixel = store.pixelsUsed;
  store.pixelsUsed += size;
  return store.pixels.get() + run.firstPixel;
}

}  // namespace gdi
