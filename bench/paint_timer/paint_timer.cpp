// Times the paint where Google Benchmark cannot run (the web build's module under a WASI runtime),
// and natively beside it with the same code: the floor (one memset of the frame, which every paint
// must at least match since it erases the whole client area) and the whole paint of the main
// dialog in the benchmark program's three states of the slot table, on the headless host.
// Each figure is the median over 15 batches of the time per iteration; a batch runs long enough
// (about 20 ms) for the clock's resolution not to matter. It prints one line per scenario:
//   <name> <median microseconds> <fastest batch's microseconds> <iterations per batch>
// and fails when a paint does not show the picture it names.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "app/slots.h"
#include "bench_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClientWidth = 281;
constexpr int kClientHeight = 479;
constexpr int kBatches = 15;
constexpr double kBatchSeconds = 0.02;

// The benchmark program's entries: all six shown (slot 6 shifted, so the panel writes every line),
// the same texts all hidden, and two failing rows that draw two notices.
constexpr SlotEntries kSixShown = {{{"2", "1", true}, {"0,5", "0", true}, {"3", "-1", true},
                                    {"0.25", "2", true}, {"3/2", "-2,5", true}, {"10", "0.5", true}}};
constexpr SlotEntries kNoneShown = {{{"2", "1", false}, {"0,5", "0", false}, {"3", "-1", false},
                                     {"0.25", "2", false}, {"3/2", "-2,5", false}, {"10", "0.5", false}}};
constexpr SlotEntries kTwoFailing = {{{"2", "1", true}, {"0,5", "0", true}, {"3", "-1", true},
                                      {"0.25", "2", true}, {"20", "1", true}, {"2", "7", true}}};

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Runs `step` in batches and prints the scenario's line.
void Time(const char* name, const std::function<void()>& step) {
  long iterations = 1;
  for (;;) {
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < iterations; ++i) step();
    if (Seconds(Clock::now() - start) >= kBatchSeconds / 4) break;
    iterations *= 2;
  }
  iterations *= 4;  // about one batch's time
  std::vector<double> perIteration;
  for (int batch = 0; batch < kBatches; ++batch) {
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < iterations; ++i) step();
    perIteration.push_back(Seconds(Clock::now() - start) / static_cast<double>(iterations) * 1e6);
  }
  std::sort(perIteration.begin(), perIteration.end());
  std::printf("%s %.3f %.3f %ld\n", name, perIteration[kBatches / 2], perIteration.front(), iterations);
}

bool TimePaint(const char* name, const SlotEntries& entries, int expectedShown) {
  BenchDialog dialog;
  if (!dialog.IsOpen()) return false;
  dialog.Enter(entries);
  BenchDialog::RestoreShown(entries);
  dialog.RepaintWhole();
  const int shown = static_cast<int>(std::count_if(g_slots, g_slots + SLOT_COUNT, [](const FunctionSlot& slot) {
    return slot.shown != 0;
  }));
  if (shown != expectedShown) {
    std::fprintf(stderr, "%s: the paint left %d slots shown, not %d\n", name, shown, expectedShown);
    return false;
  }
  Time(name, [&] {
    BenchDialog::RestoreShown(entries);
    dialog.RepaintWhole();
  });
  return true;
}

}  // namespace

int main() {
  std::vector<unsigned char> frame(static_cast<std::size_t>(kClientWidth) * kClientHeight * 4);
  unsigned char value = 0xF0;
  Time("fill", [&] {
    std::memset(frame.data(), value ^= 1, frame.size());
    asm volatile("" : : "r"(frame.data()) : "memory");  // the stores are not left out
  });
  const bool painted = TimePaint("paint-empty", kNoneShown, 0) && TimePaint("paint-full", kSixShown, SLOT_COUNT) &&
                       TimePaint("paint-notice", kTwoFailing, 4);
  return painted ? 0 : 1;
}
