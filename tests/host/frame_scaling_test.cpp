// The factor that the desktop's settings and a display's resolution give, the enlarged frame's
// blocks, and mouse positions mapped back from the enlarged window to frame pixels.
#include "host/sdl/frame_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct DpiCase {
  float dpi;
  int scale;
};

TEST(FrameScaleForDpi, IsOneBelow144AndOtherwiseTheNearestMultipleOf96HalvesUpToFour) {
  const DpiCase cases[] = {
      {72, 1},  {96, 1},     {143.9F, 1}, {144, 2},  {185, 2},  {191.96F, 2}, {192, 2}, {239.9F, 2},
      {240, 3}, {250, 3},    {288, 3},    {335.9F, 3}, {336, 4}, {384, 4},     {500, 4}, {1000, 4},
  };
  for (const DpiCase& c : cases) EXPECT_EQ(host::FrameScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(FrameScaleForDpi, IsOneWhenTheDisplayGivesNoResolution) {
  EXPECT_EQ(host::FrameScaleForDpi(0), 1);
  EXPECT_EQ(host::FrameScaleForDpi(-200), 1);
  EXPECT_EQ(host::FrameScaleForDpi(std::nanf("")), 1);
  EXPECT_EQ(host::FrameScaleForDpi(std::numeric_limits<float>::infinity()), host::kMaxFrameScale);
}

struct DesktopCase {
  const char* resourceDpi;
  const char* gdkScale;
  float screenDpi;
  int scale;
};

TEST(FrameScaleForDesktop, TakesXftDpiFirstThenGdkScaleThenTheScreensResolution) {
  const DesktopCase cases[] = {
      // The screen alone.
      {"", "", 96, 1},
      {"", "", 185, 2},
      {"", "", 191.96F, 2},
      // Xft.dpi on a 96-dpi screen, and over a screen that would ask for more or less.
      {"96", "", 96, 1},
      {"144", "", 96, 2},
      {"192", "", 96, 2},
      {"288", "", 96, 3},
      {"96", "", 288, 1},
      {"120", "", 192, 1},
      {"240.5", "", 96, 3},
      {" 192 ", "", 96, 2},
      // GDK_SCALE where Xft.dpi says nothing, and under an Xft.dpi that does.
      {"", "2", 96, 2},
      {"", "3", 96, 3},
      {"", "1", 288, 1},
      {"", "1.5", 96, 2},
      {"192", "1", 96, 2},
      {"96", "3", 96, 1},
      // Settings that hold no positive number are passed over.
      {"abc", "2", 96, 2},
      {"0", "", 192, 2},
      {"-192", "", 96, 1},
      {"192dpi", "", 96, 1},
      {"", "0", 288, 3},
      {"", "x2", 96, 1},
      {"nan", "inf", 192, 2},
  };
  for (const DesktopCase& c : cases) {
    EXPECT_EQ(host::FrameScaleForDesktop({c.resourceDpi, c.gdkScale, c.screenDpi}), c.scale)
        << "Xft.dpi '" << c.resourceDpi << "', GDK_SCALE '" << c.gdkScale << "', screen " << c.screenDpi << " dpi";
  }
}

struct FitCase {
  int wanted;
  int areaWidth;
  int areaHeight;
  int scale;
};

TEST(FrameScaleThatFits, LowersTheFactorUntilTheDialogFitsTheUsableArea) {
  const FitCase cases[] = {
      {4, 3840, 2160, 4},  // 1124 x 1916
      {4, 3840, 1900, 3},  // 1916 rows are too many, 1437 fit
      {3, 1920, 1040, 2},  // 1437 rows too many, 958 fit
      {2, 562, 958, 2},    // exactly the size
      {2, 561, 958, 1},    // one column short
      {2, 1024, 768, 1},
      {1, 200, 200, 1},    // never below one, even where the dialog does not fit at all
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(host::FrameScaleThatFits(c.wanted, 281, 479, c.areaWidth, c.areaHeight), c.scale)
        << "factor " << c.wanted << " in " << c.areaWidth << " x " << c.areaHeight;
  }
}

struct CoordinateCase {
  int window;
  int scale;
  int frame;
};

TEST(FrameCoordinate, GivesTheBlockThatHoldsTheWindowPixel) {
  const CoordinateCase cases[] = {
      {0, 2, 0},     {1, 2, 0},     {2, 2, 1},    {561, 2, 280}, {957, 2, 478},
      {2, 3, 0},     {3, 3, 1},     {842, 3, 280}, {3, 4, 0},     {4, 4, 1},
      {7, 1, 7},     {-1, 1, -1},
      // Left of or above the window, as while the button is held outside it: still outside.
      {-1, 2, -1},   {-2, 2, -1},   {-3, 2, -2},  {-1, 3, -1},   {-3, 3, -1}, {-4, 3, -2},
  };
  for (const CoordinateCase& c : cases) {
    EXPECT_EQ(host::FrameCoordinate(c.window, c.scale), c.frame) << c.window << " at factor " << c.scale;
  }
}

// A picture of pixels as letters, one string a row; each letter stands for one colour and a pixel
// of no letter's colour shows as a dot.
std::uint32_t ColorOf(char letter) { return 0x00010307u * static_cast<std::uint32_t>(letter); }

char LetterOf(std::uint32_t pixel) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (ColorOf(letter) == pixel) return letter;
  }
  return '.';
}

std::vector<std::string> Letters(const std::vector<std::uint32_t>& pixels, int width, int height, int stride) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      row += LetterOf(pixels[static_cast<std::size_t>(y) * stride + x]);
    }
    rows.push_back(row);
  }
  return rows;
}

// A 3 x 2 frame whose rows run one pixel past its width: that pixel (Z) is not the frame's.
struct SmallFrame {
  std::vector<std::uint32_t> pixels{ColorOf('A'), ColorOf('B'), ColorOf('C'), ColorOf('Z'),
                                    ColorOf('D'), ColorOf('E'), ColorOf('F'), ColorOf('Z')};
  gdi::Surface surface() { return {pixels.data(), 3, 2, 4}; }
};

TEST(UpscaleFrame, MakesEachFramePixelABlockOfItsColor) {
  SmallFrame frame;
  std::vector<std::uint32_t> target(6 * 4, 0);
  host::UpscaleFrame(frame.surface(), 2, {target.data(), 6, 4, 6});
  EXPECT_EQ(Letters(target, 6, 4, 6), (std::vector<std::string>{
                                          "AABBCC",
                                          "AABBCC",
                                          "DDEEFF",
                                          "DDEEFF",
                                      }));
}

TEST(UpscaleFrame, FillsOnlyTheTargetsWidthOfEachRow) {
  SmallFrame frame;
  // Each target row is one pixel longer than the enlarged frame; that pixel must stay untouched.
  std::vector<std::uint32_t> target(10 * 6, 0);
  host::UpscaleFrame(frame.surface(), 3, {target.data(), 9, 6, 10});
  EXPECT_EQ(Letters(target, 10, 6, 10), (std::vector<std::string>{
                                            "AAABBBCCC.",
                                            "AAABBBCCC.",
                                            "AAABBBCCC.",
                                            "DDDEEEFFF.",
                                            "DDDEEEFFF.",
                                            "DDDEEEFFF.",
                                        }));
}

}  // namespace
