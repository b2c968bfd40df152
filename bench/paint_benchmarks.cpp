// The benchmarks of one run: the floor (one frame written at the machine's full speed),
// the whole paint in three states of the slot table, a click on a slot button from its first event
// to the frame handed to the host, the number parser over the entries a pupil may type, and the
// accessible tree rebuilt as a screen reader's host rebuilds it after each present.
#include "paint_benchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/diagnostics.h"
#include "support/allocation_count.h"
#include "app/dialog_meaning.h"
#include "app/slots.h"
#include "bench_dialog.h"
#include "input/entry.h"
#include "paint_states.h"
#include "res/resource.h"
#include "user/accessible_model.h"

namespace {

using namespace paintstates;

constexpr int kClientWidth = 281;
constexpr int kClientHeight = 479;

// The entries of the parser's table of cases, as typed.
constexpr const char* kParserEntries[] = {
    "",    "2",     "1,5", ".5",  "5.",   "-2",  "-",       "--1",  "1.2.3", "2-1", "1/2", "-1/-2",
    "1/2/3", "/2",  "3/",  "3/0", "1/-0", "0/0", "1,5/0,5", "2,5x", "x,5",   "1e2", "+2",  " 2",
};

void SetAllocationCounter(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

// Whether the slots shown are exactly `expected`. Checked after the first paint: a benchmark whose
// entries validated otherwise would be timing another picture than the one it names.
bool SlotsShownAre(const bool (&expected)[SLOT_COUNT]) {
  return std::equal(std::begin(expected), std::end(expected), g_slots,
                    [](bool shown, const FunctionSlot& slot) { return (slot.shown != 0) == shown; });
}

// The floor: one frame written at the machine's full speed. The C library's memset picks the
// widest stores the processor has when the program starts, so this figure does not depend on how
// the benchmark was compiled; a paint that writes n frames' worth of pixels cannot take less than n
// times it.
void BM_Fill(benchmark::State& state) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kClientWidth) * kClientHeight);
  int value = 0xF0;
  for (auto _ : state) {
    std::memset(frame.data(), value, frame.size() * sizeof frame[0]);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
    value ^= 0x01;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size() * sizeof frame[0]));
}

// How many frames' worth of pixels each iteration wrote, from the drawing layer's count.
void SetFramesCounter(benchmark::State& state, std::uint64_t pixelsBefore) {
  const double frames = static_cast<double>(gdi::PixelsWritten() - pixelsBefore) / (kClientWidth * kClientHeight);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BM_Paint(benchmark::State& state, const SlotEntries& entries, const bool (&shownAfter)[SLOT_COUNT]) {
  BenchDialog dialog;
  if (!dialog.IsOpen()) return state.SkipWithError("the main dialog could not be created");
  dialog.Enter(entries);
  BenchDialog::RestoreShown(entries);
  dialog.RepaintWhole();
  if (!SlotsShownAre(shownAfter)) {
    return state.SkipWithError("the paint did not validate the entries as expected");
  }
  const std::uint64_t allocationsBefore = AllocationCount();
  const std::uint64_t pixelsBefore = gdi::PixelsWritten();
  for (auto _ : state) {
    BenchDialog::RestoreShown(entries);
    dialog.RepaintWhole();
  }
  SetAllocationCounter(state, allocationsBefore);
  SetFramesCounter(state, pixelsBefore);
  // The pow calls of the curves the paint draws, for its comparison with the sum of its floors.
  state.counters["pows"] =
      static_cast<double>(kSamplesPerCurve * std::count(std::begin(shownAfter), std::end(shownAfter), true));
  if (!dialog.HostShowsFrame()) state.SkipWithError("the host does not show the frame painted");
}

// Each click shows slot 6 with the other five already shown, so every timed click ends in the same
// picture as paint-full; the flag is put back directly between clicks, which paints nothing.
void BM_Click(benchmark::State& state) {
  BenchDialog dialog;
  if (!dialog.IsOpen()) return state.SkipWithError("the main dialog could not be created");
  dialog.Enter(kSixShown);
  const std::uint64_t allocationsBefore = AllocationCount();
  const std::uint64_t pixelsBefore = gdi::PixelsWritten();
  std::int64_t missedClicks = 0;
  for (auto _ : state) {
    g_slots[SLOT_COUNT - 1].shown = 0;
    dialog.Click(IDC_SHOW_6);
    missedClicks += g_slots[SLOT_COUNT - 1].shown != 1;
  }
  SetAllocationCounter(state, allocationsBefore);
  SetFramesCounter(state, pixelsBefore);
  if (missedClicks > 0) state.SkipWithError("a click did not reach the slot's button");
}

void BM_Parse(benchmark::State& state) {
  char field[ENTRY_FIELD_SIZE];
  for (auto _ : state) {
    for (const char* entry : kParserEntries) {
      std::memcpy(field, entry, std::strlen(entry) + 1);
      benchmark::DoNotOptimize(ParseEntry(field));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kParserEntries)));
}

// The whole tree worked out again from the dialog with six curves and the panel drawn, when nothing
// changed since: what a host pays after every present while assistive technology reads the dialog.
void BM_AccessibleRebuild(benchmark::State& state) {
  BenchDialog dialog;
  if (!dialog.IsOpen()) return state.SkipWithError("the main dialog could not be created");
  user::accessible::UseDialogMeaning(g_dialogMeaning);
  user::accessible::Attach(dialog.Window());
  dialog.Enter(kSixShown);
  const std::uint64_t seen = user::accessible::Rebuild(dialog.Window()).version;
  for (auto _ : state) benchmark::DoNotOptimize(user::accessible::Rebuild(dialog.Window()).nodes.data());
  const user::accessible::Tree& tree = user::accessible::Rebuild(dialog.Window());
  if (tree.version != seen || user::accessible::FindNode(tree, tree.focused) == nullptr) {
    state.SkipWithError("the tree changed while nothing did, or lost the focus");
  }
  user::accessible::Detach(dialog.Window());
}

}  // namespace

void RegisterPaintBenchmarks() {
  benchmark::RegisterBenchmark("fill", BM_Fill)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("paint-empty", BM_Paint, kNoneShown, kAllHidden)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("paint-full", BM_Paint, kSixShown, kAllShown)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("paint-notice", BM_Paint, kTwoFailing, kFirstFourShown)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("click", BM_Click)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("parse", BM_Parse)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("accessible-rebuild", BM_AccessibleRebuild)->Unit(benchmark::kMicrosecond);
}
