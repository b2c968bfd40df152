// The high-contrast picture: the palette's own promises (each curve 4.5:1 against its fill, any two
// curves and a curve and the text at least kCurvesApart apart in CIEDE2000, whose measure is checked
// against published pairs), how the system's pair is taken or given way, and what the drawing calls
// draw while it is on and once it is off again.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "gdi/high_contrast.h"
#include "gdi/row_palette.h"
#include "gdi/surface.h"
#include "support/canvas.h"
#include "support/colour_difference.h"

namespace {

using gdi::ContrastPair;

TEST(ColourDifference, MatchesThePublishedPairs) {
  struct Pair {
    Lab first, second;
    double difference;
  };
  // From Sharma, Wu and Dalal's test data for CIEDE2000.
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& pair : pairs) EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 1e-4);
}

// Holds the palette by address, so a parameter costs little to copy, but the palette must outlive
// the test run. The pair is the text and fill that the palette's curves are measured against.
struct PaletteCase {
  const char* name;
  const gdi::CurveColours* curves;
  ContrastPair pair;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PaletteCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const PaletteCase& c, std::ostream* out) { *out << c.name; }

class Palette_ : public testing::TestWithParam<PaletteCase> {};

TEST_P(Palette_, EveryCurveReadsOnTheFillAndStandsApartFromTheOthersAndTheText) {
  const PaletteCase& c = GetParam();
  std::set<std::string_view> words;
  for (std::size_t i = 0; i < c.curves->size(); ++i) {
    const gdi::CurveColour& row = (*c.curves)[i];
    // Two measures are at work: a curve against the fill must meet a luminance ratio, while a
    // curve against the text or another curve must meet a perceptual distance, since two colours
    // may be equally bright and still be easy to tell apart.
    EXPECT_GE(gdi::ContrastRatio(row.pixel, c.pair.background), gdi::kMinimumCurveContrast) << row.word;
    EXPECT_GE(ColourDifference(row.pixel, c.pair.foreground), gdi::kCurvesApart) << row.word;
    // Starting at i + 1 compares each pair of rows once and never a row with itself; four rows
    // would make 3 + 2 + 1 = 6 comparisons.
    for (std::size_t j = i + 1; j < c.curves->size(); ++j) {
      EXPECT_GE(ColourDifference(row.pixel, (*c.curves)[j].pixel), gdi::kCurvesApart)
          << row.word << " and " << (*c.curves)[j].word;
    }
    words.insert(row.word);
  }
  // The set compares the words by content and drops repeats, so it comes out smaller than the
  // palette as soon as two rows are named alike.
  EXPECT_EQ(words.size(), c.curves->size()) << "two curves share a colour word";
}

INSTANTIATE_TEST_SUITE_P(Fills, Palette_,
                         testing::Values(PaletteCase{"OnWhite", &gdi::kContrastCurvesOnLight, gdi::kBlackOnWhite},
                                         PaletteCase{"OnBlack", &gdi::kContrastCurvesOnDark, gdi::kWhiteOnBlack}));

TEST(ContrastRatio, IsWcagsRatio) {
  EXPECT_NEAR(gdi::ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(gdi::ContrastRatio(0xFF0000, 0xFFFFFF), 4.00, 0.005);  // the program's own red
  EXPECT_NEAR(gdi::ContrastRatio(0xFFFFFF, 0x00FF00), 1.37, 0.005);  // and green
}

TEST(SchemeFor, KeepsAReadableSystemPairAndGivesWayToBlackAndWhiteOtherwise) {
  struct Case {
    const char* name;
    ContrastPair system;
    ContrastPair drawn;
    const gdi::CurveColours* curves;
  };
  const Case cases[] = {
      {"black on white", gdi::kBlackOnWhite, gdi::kBlackOnWhite, &gdi::kContrastCurvesOnLight},
      {"yellow on black", {0xFFFF00, 0x000000}, {0xFFFF00, 0x000000}, &gdi::kContrastCurvesOnDark},
      {"navy on cream", {0x000080, 0xFFFFE0}, {0x000080, 0xFFFFE0}, &gdi::kContrastCurvesOnLight},
      {"white on mid grey, which no dark curve reads on", {0xFFFFFF, 0x808080}, gdi::kWhiteOnBlack,
       &gdi::kContrastCurvesOnDark},
      {"dark grey on black", {0x333333, 0x000000}, gdi::kWhiteOnBlack, &gdi::kContrastCurvesOnDark},
      {"white on white", {0xFFFFFF, 0xFFFFFF}, gdi::kBlackOnWhite, &gdi::kContrastCurvesOnLight},
  };
  for (const Case& c : cases) {
    const gdi::ContrastScheme scheme = gdi::SchemeFor(c.system);
    EXPECT_EQ(scheme.pair.foreground, c.drawn.foreground) << c.name;
    EXPECT_EQ(scheme.pair.background, c.drawn.background) << c.name;
    // Compares addresses, not contents: the scheme has to point at one of the two shared palettes,
    // and a copy with equal rows would fail.
    EXPECT_EQ(scheme.curves, c.curves) << c.name;
  }
}

constexpr COLORREF kProgramRed = RGB(255, 0, 0);
constexpr COLORREF kProgramNavy = RGB(0, 0, 128);
constexpr COLORREF kFace = RGB(212, 208, 200);
// The order matters: a colour's position here is the palette row that replaces it, so red takes
// row 0 and navy row 3, as the cases below expect.
constexpr COLORREF kProgramCurves[] = {kProgramRed, RGB(0, 255, 0), RGB(255, 0, 255), kProgramNavy};
constexpr COLORREF kShadow = RGB(128, 128, 128);

// Palette rows are pixels with red in the high byte, while a COLORREF has red in the low byte, so
// pure red is 0xFF0000 in one and 0x0000FF in the other. Rows must pass through here before they
// are compared with what a canvas returns.
COLORREF AsColour(std::uint32_t pixel) { return gdi::ColorFromPixel(pixel); }

// The scheme and the declared curves belong to no device context, so they outlast a test's
// canvases. TearDown clears both, even after a failed expectation, so that later tests in the same
// binary draw in plain colours.
class HighContrastDrawing : public testing::Test {
 protected:
  void SetUp() override { gdi::DeclareCurveColours(kProgramCurves); }
  void TearDown() override {
    gdi::SetHighContrast(nullptr);
    gdi::DeclareCurveColours({});
  }

  // The colour a solid brush of `color` fills with, and the colour of a line in a pen of it.
  static COLORREF Filled(COLORREF color) {
    Canvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(color);
    const RECT all = canvas.rect();
    FillRect(canvas.dc(), &all, brush);
    DeleteObject(brush);
    return canvas.Pixel(1, 1);
  }
};

TEST_F(HighContrastDrawing, TakesEachColourToTheSchemesAndCurvesToTheirRows) {
  const ContrastPair whiteOnBlack = gdi::kWhiteOnBlack;
  gdi::SetHighContrast(&whiteOnBlack);
  struct Case {
    COLORREF program;
    COLORREF drawn;
  } const cases[] = {
      {RGB(255, 255, 255), RGB(0, 0, 0)},  // the graph's and the panel's paper
      {RGB(0, 0, 0), RGB(255, 255, 255)},  // lines and text
      {kFace, RGB(0, 0, 0)},               // the dialog's face
      {kShadow, RGB(255, 255, 255)},       // a control's shadow
      {kProgramRed, AsColour(gdi::kContrastCurvesOnDark[0].pixel)},
      {kProgramNavy, AsColour(gdi::kContrastCurvesOnDark[3].pixel)},
  };
  for (const Case& c : cases) EXPECT_EQ(Filled(c.program), c.drawn) << std::hex << c.program;
  // The word follows the colour: navy is drawn as row 3 of the dark-fill palette, so it is called
  // by that row's word and not by the one the program passes in.
  EXPECT_STREQ(gdi::ShownCurveWord(3, "azul marino"), "azul");
}

TEST_F(HighContrastDrawing, TextIsInTheSchemesPair) {
  gdi::SetHighContrast(&gdi::kWhiteOnBlack);
  Canvas canvas(40, 20);
  SetBkColor(canvas.dc(), RGB(255, 255, 255));
  TextOutA(canvas.dc(), 0, 0, "H", 1);
  EXPECT_GT(canvas.Count(RGB(255, 255, 255)), 0) << "no ink in the foreground";
  EXPECT_GT(canvas.Count(RGB(0, 0, 0)), canvas.Count(RGB(255, 255, 255))) << "the cell is not in the fill";
}

// How many pixels of `color` each column of the canvas that holds one has, at the fewest.
int NarrowestColumn(const Canvas& canvas, COLORREF color, int fromColumn, int toColumn) {
  // Starts at the canvas height, so a range without any pixel of the colour returns that height
  // (20 in the test below) and fails the comparison instead of passing unnoticed.
  int narrowest = canvas.height();
  for (int x = fromColumn; x < toColumn; ++x) {
    const int count = canvas.Count(color, RECT{x, 0, x + 1, canvas.height()});
    if (count > 0 && count < narrowest) narrowest = count;
  }
  return narrowest;
}

TEST_F(HighContrastDrawing, ACurvesPenDrawsTwoPixelsWideAndOtherPensOne) {
  gdi::SetHighContrast(&gdi::kBlackOnWhite);
  for (const COLORREF color : {kProgramRed, RGB(0, 0, 0)}) {
    Canvas canvas(30, 20, RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 2, 15, nullptr);
    // The line runs 24 columns across and 10 rows up, so a one-pixel pen lights a single pixel in
    // each column and the count down a column is the pen's width. Columns 3 to 24 are measured,
    // which leaves out the line's two ends.
    LineTo(canvas.dc(), 26, 5);  // shallow
    MoveToEx(canvas.dc(), 28, 1, nullptr);
    LineTo(canvas.dc(), 28, 18);  // upright
    SelectObject(canvas.dc(), previous);
    DeleteObject(pen);
    const COLORREF drawn = color == kProgramRed ? AsColour(gdi::kContrastCurvesOnLight[0].pixel) : RGB(0, 0, 0);
    const int wide = color == kProgramRed ? 2 : 1;
    EXPECT_EQ(NarrowestColumn(canvas, drawn, 3, 25), wide) << std::hex << color;
    // Taking columns 0 to 26 of row 10 from the whole row leaves columns 27 to 29, where only the
    // upright line runs. The shallow line crosses this row too, but is in both counts and cancels
    // out.
    EXPECT_EQ(canvas.Count(drawn, RECT{0, 10, 30, 11}) - canvas.Count(drawn, RECT{0, 10, 27, 11}), wide)
        << "the upright line's width, " << std::hex << color;
  }
}

TEST_F(HighContrastDrawing, OnceTheSystemStopsAskingEveryColourIsTheProgramsAgain) {
  gdi::SetHighContrast(&gdi::kWhiteOnBlack);
  // Turned off within the test itself, not left to TearDown, so that the drawing below shows what
  // remains after a scheme has been in force.
  gdi::SetHighContrast(nullptr);
  for (const COLORREF color : {RGB(255, 255, 255), RGB(0, 0, 0), kFace, kProgramRed}) {
    EXPECT_EQ(Filled(color), color) << std::hex << color;
  }
  Canvas canvas(10, 10, RGB(255, 255, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, kProgramRed);
  HGDIOBJ previous = SelectObject(canvas.dc(), pen);
  MoveToEx(canvas.dc(), 1, 5, nullptr);
  LineTo(canvas.dc(), 9, 5);
  SelectObject(canvas.dc(), previous);
  DeleteObject(pen);
  // LineTo leaves out its end pixel, so x = 1 to 8 makes 8; a pen that stayed two pixels wide
  // would light more.
  EXPECT_EQ(canvas.Count(kProgramRed), 8) << "one pixel wide, in the program's red";
  EXPECT_STREQ(gdi::ShownCurveWord(3, "azul marino"), "azul marino");
}

}  // namespace
