// The enlargement of the dialog's 281 x 479 frame for a screen of many dots per inch, at factors 2
// and 4, beside the floor it is measured against: one plain copy of as many bytes as it writes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/sdl/frame_scaling.h"

namespace {

constexpr int kWidth = 281;
constexpr int kHeight = 479;

std::vector<std::uint32_t> StripedFrame() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  return pixels;
}

void BM_Upscale(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::vector<std::uint32_t> frame = StripedFrame();
  std::vector<std::uint32_t> target(frame.size() * scale * scale);
  const gdi::Surface source{frame.data(), kWidth, kHeight, kWidth};
  const gdi::Surface enlarged{target.data(), kWidth * scale, kHeight * scale, kWidth * scale};
  for (auto _ : state) {
    host::UpscaleFrame(source, scale, enlarged);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}

void BM_CopyOfEnlargedSize(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight * scale * scale, 1);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Upscale)->Name("upscale")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOfEnlargedSize)->Name("copy-of-upscale-size")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
