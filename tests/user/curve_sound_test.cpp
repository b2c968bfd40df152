// The curves found in a graph band and the sound made of them, on small bands drawn pixel by pixel:
// which colours count as curves and in what order, a curve's height column by column, the gaps it
// may have, and the pitch, pauses and plain tone of the samples.
#include "user/curve_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;      // the first row's colour
constexpr std::uint32_t kNavy = 0x000080;     // the fourth row's
constexpr std::uint32_t kOrange = 0xFF8000;   // no row's
constexpr std::uint32_t kFace = 0xD4D0C8;     // the dialog's face, barely tinted
constexpr std::uint32_t kTextGrey = 0x777777;
// The rows' colours, first row first.
constexpr std::uint32_t kRowPixels[] = {kRed, 0x00FF00, 0xFF00FF, kNavy, 0x800080, 0x00FF80};

// A white band of `width` x `height` pixels to draw on.
struct Band {
  Band(int columns, int rows) : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, kWhite) {}
  void Set(int x, int y, std::uint32_t pixel) { pixels[static_cast<std::size_t>(y) * width + x] = pixel; }
  // One pixel a column from (x0, y0) to (x1, y1), both included, rows rounded to the nearest.
  void Line(int x0, int y0, int x1, int y1, std::uint32_t pixel) {
    for (int x = x0; x <= x1; ++x) Set(x, static_cast<int>(std::lround(y0 + double(y1 - y0) * (x - x0) / (x1 - x0))), pixel);
  }
  gdi::Surface surface() { return {pixels.data(), width, height, width}; }

  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

std::vector<std::uint32_t> ColoursOf(const std::vector<host::CurveTrace>& traces) {
  std::vector<std::uint32_t> colours;
  for (const host::CurveTrace& trace : traces) colours.push_back(trace.pixel);
  return colours;
}

// The pitch, in hertz, of samples [from, from + count) by their rising zero crossings.
double PitchAt(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  int rising = 0;
  for (std::size_t i = from + 1; i < from + count; ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
  return rising * static_cast<double>(host::kCurveSoundRate) / static_cast<double>(count);
}

bool Silent(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i) {
    if (std::abs(samples[i]) > 1e-4F) return false;
  }
  return true;
}

constexpr std::size_t kSamplesPerColumn = host::kCurveSoundRate / 100;

TEST(TraceCurves, FindsEachStrongColourInTheRowsOrderAndPassesOverAxesTextAndFace) {
  Band band(40, 20);
  band.Line(0, 10, 39, 10, kBlack);      // an axis
  for (int y = 0; y < 20; ++y) band.Set(20, y, kBlack);
  band.Line(0, 3, 9, 3, kTextGrey);      // smoothed text
  band.Line(0, 5, 9, 5, kFace);
  band.Line(2, 15, 30, 15, kOrange);     // no row's colour: after the rows' ones
  band.Line(5, 18, 35, 0, kNavy);        // leftmost of the rows' colours, but a later row
  band.Line(10, 19, 39, 2, kRed);
  band.Set(1, 1, 0x00FF00);              // a few stray pixels of the second row's colour
  band.Set(2, 1, 0x00FF00);
  band.Set(3, 1, 0x00FF00);
  EXPECT_EQ(ColoursOf(host::TraceCurves(band.surface(), kRowPixels)), (std::vector<std::uint32_t>{kRed, kNavy, kOrange}));
}

TEST(TraceCurves, GivesTheHeightOfTheMiddleOfACurvesPixelsInEachColumn) {
  Band band(6, 11);  // rows 0 (height 1) to 10 (height 0)
  band.Set(0, 10, kRed);
  band.Set(1, 5, kRed);
  for (int y = 2; y <= 6; ++y) band.Set(2, y, kRed);  // a steep stretch: its middle is row 4
  band.Set(3, 0, kRed);
  const std::vector<host::CurveTrace> traces = host::TraceCurves(band.surface(), kRowPixels);
  ASSERT_EQ(traces.size(), 1U);
  EXPECT_EQ(traces[0].heights, (std::vector<float>{0.0F, 0.5F, 0.6F, 1.0F, -1.0F, -1.0F}));
}

TEST(TraceCurves, BridgesAShortGapInACurveButNotALongOne) {
  Band band(40, 11);
  band.Line(0, 10, 4, 10, kRed);
  band.Line(13, 0, 15, 0, kRed);   // after a gap of 8 columns: bridged
  band.Line(25, 5, 28, 5, kRed);   // after one of 9: left a gap
  const std::vector<float> heights = host::TraceCurves(band.surface(), kRowPixels)[0].heights;
  for (int x = 5; x <= 12; ++x) EXPECT_NEAR(heights[static_cast<std::size_t>(x)], (x - 4) / 9.0F, 1e-6F) << x;
  for (int x = 16; x <= 24; ++x) EXPECT_LT(heights[static_cast<std::size_t>(x)], 0) << x;
  EXPECT_LT(heights[29], 0);
}

TEST(PitchOfHeight, SpreadsThreeOctavesEvenlyFromTheBottomToTheTop) {
  EXPECT_DOUBLE_EQ(host::PitchOfHeight(0), 110);
  EXPECT_NEAR(host::PitchOfHeight(1.0 / 3), 220, 1e-9);
  EXPECT_NEAR(host::PitchOfHeight(0.5), 110 * std::sqrt(8.0), 1e-9);
  EXPECT_DOUBLE_EQ(host::PitchOfHeight(1), 880);
  EXPECT_DOUBLE_EQ(host::PitchOfHeight(1.5), 880);
}

TEST(CurveSound, ARisingCurveRisesInPitchOverItsColumnsAndAFallingOneFalls) {
  Band band(100, 200);
  band.Line(0, 199, 99, 0, kRed);    // bottom left to top right
  band.Line(0, 0, 99, 199, kNavy);   // top left to bottom right
  const std::vector<float> samples = host::CurveSound(band.surface(), kRowPixels);
  const std::size_t curve = 100 * kSamplesPerColumn;
  const std::size_t pause = host::kCurveSoundRate * 4 / 10;
  const std::size_t fade = host::kCurveSoundRate / 200;
  ASSERT_EQ(samples.size(), 2 * (curve + fade) + pause);
  // Ten columns at each end of each curve: about the pitch of their middle column's height.
  const std::size_t tenColumns = 10 * kSamplesPerColumn;
  const std::size_t second = curve + fade + pause;
  EXPECT_NEAR(PitchAt(samples, 0, tenColumns), host::PitchOfHeight(0.05), 15);
  EXPECT_NEAR(PitchAt(samples, curve - tenColumns, tenColumns), host::PitchOfHeight(0.95), 30);
  EXPECT_NEAR(PitchAt(samples, second, tenColumns), host::PitchOfHeight(0.95), 30);
  EXPECT_NEAR(PitchAt(samples, second + curve - tenColumns, tenColumns), host::PitchOfHeight(0.05), 15);
  EXPECT_TRUE(Silent(samples, curve + fade, pause));
  for (float sample : samples) ASSERT_LE(std::abs(sample), 0.4F);
}

TEST(CurveSound, IsSilentWhereACurveHasNoPixelAndStartsWhereTheFirstCurveDoes) {
  Band band(100, 50);
  band.Line(30, 40, 49, 30, kRed);   // ends where the graph's top would cut it off
  band.Line(60, 10, 89, 20, kNavy);
  const std::vector<float> samples = host::CurveSound(band.surface(), kRowPixels);
  const std::size_t span = 60 * kSamplesPerColumn;  // columns 30 to 89
  const std::size_t fade = host::kCurveSoundRate / 200;
  ASSERT_EQ(samples.size(), 2 * (span + fade) + host::kCurveSoundRate * 4 / 10);
  EXPECT_FALSE(Silent(samples, 0, kSamplesPerColumn));
  EXPECT_TRUE(Silent(samples, 22 * kSamplesPerColumn, 38 * kSamplesPerColumn));  // the red curve's columns 52 to 89
}

TEST(CurveSound, IsAShortPlainToneWhenNoCurveIsDrawn) {
  Band band(100, 50);
  band.Line(0, 25, 99, 25, kBlack);
  const std::vector<float> samples = host::CurveSound(band.surface(), kRowPixels);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(host::kCurveSoundRate / 4 + host::kCurveSoundRate / 200));
  const std::size_t half = samples.size() / 2;
  EXPECT_NEAR(PitchAt(samples, 0, half), 330, 10);
  EXPECT_NEAR(PitchAt(samples, half, half), 330, 10);
  EXPECT_EQ(host::CurveSound({}, kRowPixels).size(), samples.size());
}

}  // namespace
