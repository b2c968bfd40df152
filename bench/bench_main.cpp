// The benchmark program: runs every benchmark (Google Benchmark's flags apply, such as
// --benchmark_repetitions), prints the usual table, then the ratios that the targets are set in:
// each paint against the sum of all it cannot do without (its frames written at full speed, its
// curves' pow calls at pow-1200's speed for every 1200, and one comparison of the frame with what was
// last shown, compare-frames), a click against the paint it causes, and the search for a field's
// change against one comparison of its text (the search also counts the characters before the change).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "paint_benchmarks.h"
#include "paint_floor_benchmarks.h"
#include "paint_states.h"

namespace {

struct Target {
  const char* numerator;
  const char* denominator;
  double limit;
};

constexpr Target kTargets[] = {
    {"click", "paint-full", 1.2},
    {"text-change", "compare-texts", 30.0},
};

constexpr const char* kPaints[] = {"paint-full", "paint-empty", "paint-notice"};
// A paint against its floors: the pixels it writes, the pow calls of the curves it draws and the
// one comparison of the frame with what the screen shows, each at the machine's full speed. The
// pixels alone would leave no room: the pows and the comparison of paint-full already cost twice
// its written frames, so that ratio is printed beside it for what it says, without a target.
constexpr double kPaintLimit = 3.0;

// The median of `samples` (sorted in place); 0 when there are none.
double MedianOf(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The console table as usual, keeping each benchmark's real time per iteration (in seconds) and
// its frames counter, so that the ratios can be printed at the end; with repetitions the medians
// of the repetitions are used.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a pasted or logged table stays plain text.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      failed_ = failed_ || run.error_occurred;
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      Samples& samples = median ? medians_[run.run_name.function_name] : runs_[run.run_name.function_name];
      samples.seconds.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
      if (const auto frames = run.counters.find("frames"); frames != run.counters.end()) {
        samples.frames.push_back(frames->second.value);
      }
      if (const auto pows = run.counters.find("pows"); pows != run.counters.end()) {
        samples.pows.push_back(pows->second.value);
      }
    }
  }

  bool AnyFailed() const { return failed_; }

  // Prints each paint against its floors, then each other target's ratio and whether it is met.
  void PrintRatios() {
    std::printf("\n");
    PrintFloorSums();
    for (const Target& target : kTargets) {
      const double numerator = MedianOf(Of(target.numerator).seconds);
      const double denominator = MedianOf(Of(target.denominator).seconds);
      if (numerator <= 0 || denominator <= 0) {
        std::printf("%s / %s: not measured\n", target.numerator, target.denominator);
        continue;
      }
      const double ratio = numerator / denominator;
      std::printf("%s / %s = %.2f (%.1f us / %.1f us), target <= %.1f: %s\n", target.numerator, target.denominator,
                  ratio, numerator * 1e6, denominator * 1e6, target.limit, ratio <= target.limit ? "met" : "MISSED");
    }
  }

 private:
  struct Samples {
    std::vector<double> seconds;
    std::vector<double> frames;
    std::vector<double> pows;
  };

  // Prints each paint against the sum of its floors, and against its written frames alone.
  void PrintFloorSums() {
    const double fill = MedianOf(Of("fill").seconds);
    const double pow1200 = MedianOf(Of("pow-1200").seconds);
    const double compare = MedianOf(Of("compare-frames").seconds);
    for (const char* paint : kPaints) {
      const double seconds = MedianOf(Of(paint).seconds);
      const double frames = MedianOf(Of(paint).frames);
      const double pows = MedianOf(Of(paint).pows);
      if (seconds <= 0 || fill <= 0 || pow1200 <= 0 || compare <= 0 || frames <= 0) {
        std::printf("%s / its floors: not measured\n", paint);
        continue;
      }
      const double writing = frames * fill;
      const double powing = pows / paintstates::kPaintFullPows * pow1200;
      const double ratio = seconds / (writing + powing + compare);
      std::printf("%s / (%.2f frames x fill + %.0f pows + compare-frames) = %.2f (%.1f us / %.1f + %.1f + %.1f us), "
                  "target <= %.1f: %s; / the frames alone = %.2f\n",
                  paint, frames, pows, ratio, seconds * 1e6, writing * 1e6, powing * 1e6, compare * 1e6, kPaintLimit,
                  ratio <= kPaintLimit ? "met" : "MISSED", seconds / writing);
    }
  }

  // The library's own medians when it computed them (with repetitions), else the runs seen.
  Samples& Of(const std::string& name) {
    if (const auto found = medians_.find(name); found != medians_.end()) return found->second;
    return runs_[name];
  }

  std::map<std::string, Samples> runs_;
  std::map<std::string, Samples> medians_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterPaintBenchmarks();
  RegisterPaintFloorBenchmarks();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return reporter.AnyFailed() ? 1 : 0;
}
