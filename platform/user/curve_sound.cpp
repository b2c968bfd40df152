// A curve is found by its colour: the pixels whose channels lie far apart (a red, a navy), which
// neither the black and white of the axes and the panel nor the greys of smoothed text ever do. Its
// height in a column is the middle of its pixels there, so a steep stretch drawn as a vertical run
// sounds at that run's middle. The tone is a sine with a soft octave above it, which small speakers
// carry better than a bare sine; its loudness rises and falls over a few milliseconds wherever a
// curve starts or breaks off, so that no edge clicks.
#include "user/curve_sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <tuple>


namespace host {
namespace {


constexpr int kStrongColourSpread = 64;  // the least distance between a pixel's highest and lowest channel
constexpr int kLeastCurvePixels = 4;     // fewer pixels of a colour are no curve
constexpr int kBridgedColumns = 8;       // a longer gap inside a curve stays silent

constexpr int kSamplesPerColumn = kCurveSoundRate / 100;
constexpr int kPauseSamples = kCurveSoundRate * 4 / 10;
constexpr int kRampSamples = kCurveSoundRate / 200;
constexpr int kPlainToneSamples = kCurveSoundRate / 4;
constexpr double kPlainToneHz = 330;
constexpr float kLoudness = 0.3F;

bool IsStrongColour(std::uint32_t pixel) {
  const int red = static_cast<int>((pixel >> 16) & 0xFF);
  const int green = static_cast<int>((pixel >> 8) & 0xFF);
  const int blue = static_cast<int>(pixel & 0xFF);
  return std::max({red, green, blue}) - std::min({red, green, blue}) >= kStrongColourSpread;
}

// The rows that one colour's pixels lie in, column by column.
struct ColourPixels {
  std::uint32_t pixel = 0;
  std::vector<long> rowSums;
  std::vector<int> counts;
  int total = 0;
  int firstColumn = 0;
};

std::vector<ColourPixels> StrongColoursIn(const gdi::Surface& band) {
  std::vector<ColourPixels> colours;
  for (int x = 0; x < band.width; ++x) {
    for (int y = 0; y < band.height; ++y) {
      const std::uint32_t pixel = band.pixels[static_cast<std::ptrdiff_t>(y) * band.stride + x] & 0xFFFFFF;
      if (!IsStrongColour(pixel)) continue;
      auto found = std::find_if(colours.begin(), colours.end(), [&](const ColourPixels& c) { return c.pixel == pixel; });
      if (found == colours.end()) {
        const auto width = static_cast<std::size_t>(band.width);
        found = colours.insert(colours.end(), {pixel, std::vector<long>(width), std::vector<int>(width), 0, x});
      }
      found->rowSums[static_cast<std::size_t>(x)] += y;
      ++found->counts[static_cast<std::size_t>(x)];
      ++found->total;
    }
  }
  return colours;
}

// Fills the gaps of at most kBridgedColumns between two columns that have a height.
void BridgeShortGaps(std::vector<float>& heights) {
  std::ptrdiff_t last = -1;
  for (std::ptrdiff_t x = 0; x < std::ssize(heights); ++x) {
    if (heights[static_cast<std::size_t>(x)] < 0) continue;
    const std::ptrdiff_t gap = x - last - 1;
    if (last >= 0 && gap > 0 && gap <= kBridgedColumns) {
      const float from = heights[static_cast<std::size_t>(last)];
      const float to = heights[static_cast<std::size_t>(x)];
      for (std::ptrdiff_t g = 1; g <= gap; ++g) {
        heights[static_cast<std::size_t>(last + g)] = from + (to - from) * static_cast<float>(g) / static_cast<float>(gap + 1);
      }
    }
    last = x;
  }
}

CurveTrace TraceOf(const ColourPixels& colour, int bandHeight) {
  CurveTrace trace{colour.pixel, std::vector<float>(colour.counts.size(), -1.0F)};
  const double bottom = bandHeight - 1;
  for (std::size_t x = 0; x < colour.counts.size(); ++x) {
    if (colour.counts[x] == 0) continue;
    const double middleRow = static_cast<double>(colour.rowSums[x]) / colour.counts[x];
    trace.heights[x] = static_cast<float>((bottom - middleRow) / bottom);
  }
  BridgeShortGaps(trace.heights);
  return trace;
}

std::size_t RowOf(std::uint32_t pixel, std::span<const std::uint32_t> rowPixels) {
  return static_cast<std::size_t>(std::find(rowPixels.begin(), rowPixels.end(), pixel) - rowPixels.begin());
}

// Makes the samples of a tone whose pitch and loudness change smoothly from one target to the next.
class ToneWriter {
 public:
  explicit ToneWriter(std::vector<float>& samples) : samples_(samples) {}

  // `count` samples gliding from the current pitch to `hertz`, towards loudness `loud` (or silence).
  void Glide(double hertz, bool loud, int count) {
    const double from = hertz_ > 0 ? hertz_ : hertz;
    for (int i = 0; i < count; ++i) {
      const double now = from + (hertz - from) * (i + 1) / count;
      loudness_ = loud ? std::min(kLoudness, loudness_ + kLoudness / kRampSamples)
                       : std::max(0.0F, loudness_ - kLoudness / kRampSamples);
      phase_ = std::fmod(phase_ + 2 * std::numbers::pi * now / kCurveSoundRate, 2 * std::numbers::pi);
      samples_.push_back(loudness_ * static_cast<float>(std::sin(phase_) + 0.25 * std::sin(2 * phase_)));
    }
    hertz_ = hertz;
  }

  // Holds the pitch while it falls silent, for `count` samples.
  void Rest(int count) { Glide(hertz_, false, count); }

  // Holds the pitch while fading out, then starts afresh.
  void FadeOut() {
    Rest(kRampSamples);
    hertz_ = 0;
    phase_ = 0;
  }

  void Silence(int count) { samples_.insert(samples_.end(), static_cast<std::size_t>(count), 0.0F); }

 private:
  std::vector<float>& samples_;
  double hertz_ = 0;
  double phase_ = 0;
  float loudness_ = 0;
};

void WriteCurve(const CurveTrace& trace, std::size_t first, std::size_t last, ToneWriter& tone) {
  for (std::size_t x = first; x <= last; ++x) {
    const float height = trace.heights[x];
    if (height < 0) {
      tone.Rest(kSamplesPerColumn);
      continue;
    }
    const float next = x < last && trace.heights[x + 1] >= 0 ? trace.heights[x + 1] : height;
    tone.Glide(PitchOfHeight(height), true, kSamplesPerColumn / 2);
    tone.Glide(PitchOfHeight((height + next) / 2), true, kSamplesPerColumn - kSamplesPerColumn / 2);
  }
  tone.FadeOut();
}

}  // namespace

std::vector<CurveTrace> TraceCurves(const gdi::Surface& band, std::span<const std::uint32_t> rowPixels) {
  std::vector<CurveTrace> traces;
  if (band.height < 2 || band.width < 1) return traces;
  std::vector<ColourPixels> colours = StrongColoursIn(band);
  std::erase_if(colours, [](const ColourPixels& c) { return c.total < kLeastCurvePixels; });
  std::sort(colours.begin(), colours.end(), [rowPixels](const ColourPixels& a, const ColourPixels& b) {
    return std::tuple(RowOf(a.pixel, rowPixels), a.firstColumn, a.pixel) <
           std::tuple(RowOf(b.pixel, rowPixels), b.firstColumn, b.pixel);
  });
  for (const ColourPixels& colour : colours) traces.push_back(TraceOf(colour, band.height));
  return traces;
}

double PitchOfHeight(double height) { return 110.0 * std::exp2(3.0 * std::clamp(height, 0.0, 1.0)); }

std::vector<float> CurveSound(const gdi::Surface& band, std::span<const std::uint32_t> rowPixels) {
  const std::vector<CurveTrace> traces = TraceCurves(band, rowPixels);
  std::vector<float> samples;
  ToneWriter tone(samples);
  if (traces.empty()) {
    tone.Glide(kPlainToneHz, true, kPlainToneSamples);
    tone.FadeOut();
    return samples;
  }
  std::size_t first = traces.front().heights.size();
  std::size_t last = 0;
  for (const CurveTrace& trace : traces) {
    for (std::size_t x = 0; x < trace.heights.size(); ++x) {
      if (trace.heights[x] < 0) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  for (const CurveTrace& trace : traces) {
    if (&trace != &traces.front()) tone.Silence(kPauseSamples);
    WriteCurve(trace, first, last, tone);
  }
  return samples;
}

}  // namespace host
