// The coordinate frame on memory canvases: the panel, the axes, the arrowheads and the ticks at
// pixels worked out by hand for several client rectangles, every text in its place and font, and
// no drawing object left behind.
#include <gtest/gtest.h>

#include <vector>

#include "draw/draw.h"
#include "gdi/device_context.h"
#include "graph_pixels.h"

namespace {

// One expected pixel; `what` names the feature it belongs to, so a failure says which part of the
// frame is wrong.
struct Probe {
  int x;
  int y;
  COLORREF color;
  const char* what;
};

// Checks with EXPECT rather than ASSERT, so one wrong pixel does not hide the result of the probes
// after it.
void ExpectProbes(const Canvas& canvas, std::initializer_list<Probe> probes) {
  for (const Probe& probe : probes) {
    EXPECT_EQ(canvas.Pixel(probe.x, probe.y), probe.color)
        << probe.what << " at (" << probe.x << ", " << probe.y << ")";
  }
}

// W = 290: originX 145, axis level 168.2 (row 168), tip level 14.5 (row 14), numbers on row 171.
TEST(DrawAxes, PanelAxesAndArrowheadsForWidth290) {
  // The grey ground differs from the panel's white, so a probe can tell a pixel the panel filled
  // from one it never touched, as at the rounded corners.
  Canvas canvas(290, 470, kGrey);
  DrawAxes(canvas.dc(), RECT{0, 0, 290, 470});
  // Most features are probed in pairs, the last painted pixel and its neighbour outside, which
  // fixes the position exactly: a line one pixel too long fails as surely as a missing one. GDI
  // lines omit their end point, hence the white probes at the barbs' ends.
  ExpectProbes(canvas, {
      {100, 0, kBlack, "panel's top edge"},        {100, 231, kBlack, "panel's bottom edge"},
      {0, 116, kBlack, "panel's left edge"},       {289, 116, kBlack, "panel's right edge"},
      {100, 232, kGrey, "below the panel"},        {0, 0, kGrey, "rounded-off corner"},
      {289, 231, kGrey, "rounded-off corner"},     {60, 100, kWhite, "inside the panel"},
      {145, 217, kBlack, "vertical axis's foot"},  {145, 218, kWhite, "below the vertical axis"},
      {145, 100, kBlack, "vertical axis"},         {144, 100, kWhite, "left of the vertical axis"},
      {146, 100, kWhite, "right of the vertical axis"}, {145, 14, kBlack, "tip of the vertical axis"},
      {145, 13, kWhite, "above the tip"},          {10, 168, kBlack, "x axis's left end"},
      {9, 168, kWhite, "left of the x axis"},      {279, 168, kBlack, "x axis"},
      {100, 167, kWhite, "above the x axis"},      {100, 169, kWhite, "below the x axis"},
      {271, 166, kBlack, "upper barb of the x arrow"}, {270, 166, kWhite, "end of the upper barb"},
      {271, 170, kBlack, "lower barb of the x arrow"}, {270, 170, kWhite, "end of the lower barb"},
      {143, 23, kBlack, "left barb of the y arrow"},  {143, 24, kWhite, "end of the left barb"},
      {147, 23, kBlack, "right barb of the y arrow"}, {147, 24, kWhite, "end of the right barb"},
  });
}

TEST(DrawAxes, TicksReachTwoPixelsEitherSideLeavingOutTheirEnd) {
  Canvas canvas(290, 470, kGrey);
  DrawAxes(canvas.dc(), RECT{0, 0, 290, 470});
  // One unit of x is 25 pixels, so the ticks of 2, -2, 4 and -4 stand 50 and 100 columns either
  // side of column 145.
  for (int column : {195, 95, 245, 45}) {
    SCOPED_TRACE(testing::Message() << "x tick at column " << column);
    // A tick from row 166 to row 170 paints 166 to 169, because the line's end point is left out:
    // two rows above the axis row 168 but only one below.
    EXPECT_EQ(canvas.Pixel(column, 165), kWhite);
    EXPECT_EQ(canvas.Pixel(column, 166), kBlack);
    EXPECT_EQ(canvas.Pixel(column, 169), kBlack);
    EXPECT_EQ(canvas.Pixel(column, 170), kWhite);
    EXPECT_EQ(canvas.Pixel(column + 1, 166), kWhite);
  }
  // One unit of y is 18 pixels, so the tick of n lies at 168.2 - 18n, truncated: -2 gives row 204
  // and 7 gives row 42. Row 168 itself cannot be in the list, because the x axis blackens column
  // 142 there, which the loop expects white.
  for (int row : {204, 186, 150, 132, 114, 96, 78, 60, 42}) {
    SCOPED_TRACE(testing::Message() << "y tick on row " << row);
    EXPECT_EQ(canvas.Pixel(142, row), kWhite);
    EXPECT_EQ(canvas.Pixel(143, row), kBlack);
    EXPECT_EQ(canvas.Pixel(146, row), kBlack);
    EXPECT_EQ(canvas.Pixel(147, row), kWhite);
    EXPECT_EQ(canvas.Pixel(143, row - 1), kWhite);
    EXPECT_EQ(canvas.Pixel(143, row + 1), kWhite);
  }
}

// Every text of the frame, in the order the frame draws them, where the frame should put it.
const std::initializer_list<PlacedText> kTextsForWidth290 = {
    {"g(x)=a", 10, 10, 12}, {"x-b", 40, 6, 12},   {"2", 192, 171, 10},  {"-2", 89, 171, 10},
    {"4", 242, 171, 10},    {"-4", 39, 171, 10},  {"-2", 148, 199, 10}, {"-1", 148, 181, 10},
    {"1", 148, 145, 10},    {"2", 148, 127, 10},  {"3", 148, 109, 10},  {"4", 148, 91, 10},
    {"5", 148, 73, 10},     {"6", 148, 55, 10},   {"7", 148, 37, 10},   {"0", 138, 171, 10},
    {"X", 280, 168, 10},    {"Y", 150, 11, 10},
};

// The device context starts with a grey background colour: the frame must set its own white.
TEST(DrawAxes, EveryTextInItsPlaceAndFont) {
  Canvas canvas(290, 470, kGrey);
  SetBkColor(canvas.dc(), kGrey);
  DrawAxes(canvas.dc(), RECT{0, 0, 290, 470});
  // The reference is white like the inside of the panel, and holds the texts without any lines. So
  // only the text cells can be compared, and a match also shows that no axis or tick cuts through
  // a label.
  Canvas expected(290, 470, kWhite);
  DrawTexts(expected.dc(), kTextsForWidth290);
  for (const PlacedText& text : kTextsForWidth290) {
    SCOPED_TRACE(testing::Message() << '"' << text.text << "\" at (" << text.x << ", " << text.y << ")");
    const RECT cell = TextCell(expected.dc(), text);
    // Without this check two blank cells would compare equal, and the test would pass with a font
    // that draws nothing.
    ASSERT_GT(InkCount(PixelsOf(expected), cell), 0) << "the label font draws nothing";
    EXPECT_TRUE(SameArea(PixelsOf(canvas), PixelsOf(expected), cell));
  }
}

TEST(DrawAxes, TheTickOfZeroHasNoNumberBesideTheAxis) {
  Canvas canvas(290, 470, kGrey);
  DrawAxes(canvas.dc(), RECT{0, 0, 290, 470});
  // The numbers start 5 pixels above their tick's level, so a 0 here would start at column 148,
  // row 163 (168.2 - 5). The area holds those rows down to 167, just above the axis, and every one
  // of its 120 pixels must be white.
  EXPECT_EQ(canvas.Count(kWhite, RECT{148, 158, 160, 168}), 12 * 10);
}

// 291 is odd: originX halves toward zero and every level truncates (168.78, 232.8, 218.25).
TEST(DrawAxes, OddWidthTruncatesEveryPosition) {
  Canvas canvas(291, 470, kGrey);
  DrawAxes(canvas.dc(), RECT{0, 0, 291, 470});
  // Rounding to nearest would move the axis to row 169 and the panel's bottom edge to row 232; the
  // probes at (100, 169) and (100, 232) rule out both.
  ExpectProbes(canvas, {
      {145, 100, kBlack, "vertical axis"},       {146, 100, kWhite, "right of the vertical axis"},
      {145, 218, kBlack, "vertical axis's foot"}, {145, 219, kWhite, "below the vertical axis"},
      {100, 168, kBlack, "x axis"},              {100, 169, kWhite, "below the x axis"},
      {195, 165, kWhite, "above the x tick"},    {195, 166, kBlack, "x tick's top"},
      {195, 169, kBlack, "x tick's bottom"},     {195, 170, kWhite, "below the x tick"},
      {100, 231, kBlack, "panel's bottom edge"}, {100, 232, kGrey, "below the panel"},
      {290, 116, kBlack, "panel's right edge"},
  });
}

TEST(DrawAxes, TheClientHeightChangesNothing) {
  Canvas tallClient(290, 470, kGrey);
  // Both canvases have the same size and only the rectangle passed to DrawAxes differs, so the
  // whole pictures can be compared.
  Canvas shortClient(290, 470, kGrey);
  DrawAxes(tallClient.dc(), RECT{0, 0, 290, 470});
  DrawAxes(shortClient.dc(), RECT{0, 0, 290, 300});
  EXPECT_TRUE(SameArea(PixelsOf(shortClient), PixelsOf(tallClient), tallClient.rect()));
}

TEST(DrawAxes, TheFrameMovesWithTheClientsLeftAndTop) {
  Canvas atOrigin(290, 470, kGrey);
  Canvas moved(300, 490, kGrey);
  DrawAxes(atOrigin.dc(), RECT{0, 0, 290, 470});
  // This rectangle is also 290 by 470, so only its offset of (10, 20) can make a difference.
  DrawAxes(moved.dc(), RECT{10, 20, 300, 490});
  const PixelReader shiftedBack = [&moved](int x, int y) { return moved.Pixel(x + 10, y + 20); };
  EXPECT_TRUE(SameArea(shiftedBack, PixelsOf(atOrigin), atOrigin.rect()));
}

// With W = 201 the axis level is 116.58, so the tick of 7 lies at 116.58 - 126 = -9.42, above the
// client area: truncated toward zero it is row -9, and its number row -14. A device context whose
// row 0 lies 20 rows down a surface shows those rows.
TEST(DrawAxes, PositionsAboveTheClientAreaTruncateTowardZero) {
  const int kShift = 20;
  std::vector<std::uint32_t> pixels(201 * 200, gdi::PixelFromColor(kGrey));
  const gdi::Surface surface{pixels.data(), 201, 200, 201};
  // The origin puts the context's row 0 on surface row 20, so row -9 is painted on surface row 11
  // instead of being lost.
  HDC dc = gdi::OpenWindowDC(surface, POINT{0, kShift}, gdi::Region(RECT{0, 0, 201, 200}));
  DrawAxes(dc, RECT{0, 0, 201, 470});
  gdi::CloseWindowDC(dc);
  const PixelReader onSurface = [&pixels](int x, int y) {
    // Coordinates off the surface give CLR_INVALID instead of indexing outside the vector.
    return x < 0 || y < 0 || x >= 201 || y >= 200 ? CLR_INVALID : gdi::ColorFromPixel(pixels[y * 201 + x]);
  };

  // The origin column is 201 / 2 = 100, so the tick fills columns 98 to 101.
  EXPECT_EQ(onSurface(98, kShift - 9), kBlack) << "tick of 7, left end";
  EXPECT_EQ(onSurface(101, kShift - 9), kBlack) << "tick of 7, right end";
  EXPECT_EQ(onSurface(98, kShift - 10), kGrey) << "the row that rounding down would give";
  EXPECT_EQ(onSurface(98, kShift - 8), kGrey) << "below the tick of 7";

  // Grey, because the number lies above the panel, where the ground keeps its colour.
  Canvas expected(201, 200, kGrey);
  const PlacedText seven{"7", 103, kShift - 14, 10};
  DrawTexts(expected.dc(), {seven});
  // The area begins right of the tick's last column, 101, and stops above surface row 20, where
  // the panel begins.
  EXPECT_TRUE(SameArea(onSurface, PixelsOf(expected), RECT{102, 0, 120, kShift}));
}

TEST(DrawAxes, LeavesNoDrawingObjectAliveOrSelected) {
  Canvas canvas(290, 470, kGrey);
  const HeldObjects before = ObjectsOf(canvas.dc());
  DrawAxes(canvas.dc(), canvas.rect());
  // The live count catches an object never deleted; the three handles catch one still selected in
  // place of the original.
  EXPECT_EQ(ObjectsOf(canvas.dc()), before);
}

}  // namespace
