// The benchmark program: runs every benchmark (Google Benchmark's flags apply, such as
// --benchmark_repetitions), prints the usual table, then the ratios that the targets are set in:
// paint-full against the floor of one fill, and a click against the paint it causes; and, for
// reference, paint-full against the same fill done with wide stores.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "paint_benchmarks.h"

namespace {

struct Target {
  const char* numerator;
  const char* denominator;
  double limit;  // 0 for a ratio printed for reference, with no target
};

constexpr Target kTargets[] = {
    {"paint-full", "fill", 6.0},
    {"paint-full", "fill-wide", 0},
    {"click", "paint-full", 1.2},
};

// The console table as usual, keeping each benchmark's real time per iteration (in seconds) so
// that the ratios can be printed at the end; with repetitions the median of the repetitions is used.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a pasted or logged table stays plain text.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      failed_ = failed_ || run.error_occurred;
      if (run.error_occurred) continue;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Iteration) {
        seconds_[run.run_name.function_name].push_back(seconds);
      } else if (run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = seconds;
      }
    }
  }

  bool AnyFailed() const { return failed_; }

  // Prints each target's ratio and whether it is met.
  void PrintRatios() {
    std::printf("\n");
    for (const Target& target : kTargets) {
      const double numerator = Median(target.numerator);
      const double denominator = Median(target.denominator);
      if (numerator <= 0 || denominator <= 0) {
        std::printf("%s / %s: not measured\n", target.numerator, target.denominator);
        continue;
      }
      const double ratio = numerator / denominator;
      std::printf("%s / %s = %.2f (%.1f us / %.1f us)", target.numerator, target.denominator, ratio,
                  numerator * 1e6, denominator * 1e6);
      if (target.limit > 0) {
        std::printf(", target <= %.1f: %s\n", target.limit, ratio <= target.limit ? "met" : "MISSED");
      } else {
        std::printf(", for reference\n");
      }
    }
  }

 private:
  // The library's own median when it computed one (with repetitions), else that of the runs seen.
  double Median(const std::string& name) {
    if (const auto found = medians_.find(name); found != medians_.end()) return found->second;
    std::vector<double>& samples = seconds_[name];
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
  }

  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, double> medians_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterPaintBenchmarks();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return reporter.AnyFailed() ? 1 : 0;
}
