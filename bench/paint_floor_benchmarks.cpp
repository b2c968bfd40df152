// The paint's parts beyond writing its pixels that no drawing layer can take away, each timed at
// its own full speed: the pow calls of paint-full's six curves, with the very bases and exponents
// that paint computes, and one comparison of a frame with its copy, as the layer makes after every
// paint to send the host only what changed. With the floor of the pixels written (`fill`), they
// make up the least a whole paint can cost; bench_main prints each paint against their sum.
#include "paint_floor_benchmarks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/slots.h"
#include "bench_dialog.h"
#include "paint_states.h"

namespace {

constexpr int kClientWidth = 281;
constexpr int kClientHeight = 479;

struct PowArguments {
  std::vector<double> bases;
  std::vector<double> exponents;
};

// The arguments of every pow call that paint-full's curves make: for each shown slot, its parsed
// base and shift as the paint left them, and the samples' x from -4 in steps of 1/25.
PowArguments PaintFullPowArguments() {
  PowArguments arguments;
  BenchDialog dialog;
  if (!dialog.IsOpen()) return arguments;
  dialog.Enter(paintstates::kSixShown);
  for (const FunctionSlot& slot : g_slots) {
    if (!slot.shown) continue;
    for (int i = 0; i < paintstates::kSamplesPerCurve; ++i) {
      arguments.bases.push_back(static_cast<double>(slot.a));
      arguments.exponents.push_back((i - paintstates::kSamplesPerCurve / 2) * 0.04 - static_cast<double>(slot.b));
    }
  }
  return arguments;
}

// The calls are independent of one another, as the paint's are; their results are stored and the
// memory clobbered each round, so the compiler can neither fold nor skip a call.
void BM_Pow(benchmark::State& state) {
  const PowArguments arguments = PaintFullPowArguments();
  const std::size_t count = arguments.bases.size();
  if (count != static_cast<std::size_t>(paintstates::kPaintFullPows)) {
    return state.SkipWithError("paint-full does not show the six curves its pow calls are taken from");
  }
  std::vector<double> results(count);
  for (auto _ : state) {
    for (std::size_t k = 0; k < count; ++k) results[k] = std::pow(arguments.bases[k], arguments.exponents[k]);
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

// Two equal frames, so that every byte is compared, as it is after a repaint of the same picture.
void BM_CompareFrames(benchmark::State& state) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kClientWidth) * kClientHeight);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  const std::vector<std::uint32_t> copy = frame;
  const std::size_t bytes = frame.size() * sizeof frame[0];
  for (auto _ : state) {
    int order = std::memcmp(frame.data(), copy.data(), bytes);
    benchmark::DoNotOptimize(order);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * bytes));
}

}  // namespace

void RegisterPaintFloorBenchmarks() {
  benchmark::RegisterBenchmark("pow-1200", BM_Pow)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("compare-frames", BM_CompareFrames)->Unit(benchmark::kMicrosecond);
}
