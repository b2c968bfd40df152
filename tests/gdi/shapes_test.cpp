// Rectangle, RoundRect and the rectangle fills of USER: each covers exactly its box, columns left
// to right - 1 and rows top to bottom - 1, with a one-pixel outline in the pen and the inside in the
// brush.
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <vector>

#include "support/canvas.h"

namespace {

constexpr COLORREF kGround = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

int CountOutside(const Canvas& canvas, COLORREF color, RECT box) {
  return canvas.Count(color) - canvas.Count(color, box);
}

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
  Canvas canvas(12, 10, kGround);
  Rectangle(canvas.dc(), 2, 3, 8, 7);
  EXPECT_EQ(canvas.Count(kBlack), 6 + 6 + 2 + 2);  // 6 x 4 box: two rows of 6, two columns of 2 between
  EXPECT_EQ(canvas.Count(kWhite), 4 * 2);
  EXPECT_EQ(canvas.Count(kWhite, RECT{3, 4, 7, 6}), 8);
  EXPECT_EQ(canvas.Pixel(7, 6), kBlack);  // bottom-right corner of the box
  EXPECT_EQ(canvas.Pixel(8, 6), kGround);
  EXPECT_EQ(canvas.Pixel(7, 7), kGround);
  EXPECT_EQ(canvas.Count(kGround), 12 * 10 - 24);
}

TEST(Rectangle, ReversedCornersDrawTheSameBox) {
  Canvas forward(12, 10, kGround);
  Canvas reversed(12, 10, kGround);
  Rectangle(forward.dc(), 2, 3, 8, 7);
  Rectangle(reversed.dc(), 8, 7, 2, 3);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) EXPECT_EQ(forward.Pixel(x, y), reversed.Pixel(x, y)) << x << "," << y;
  }
}

TEST(Rectangle, NullPenAndNullBrushLeaveTheirPartOut) {
  Canvas hollow(12, 10, kGround);
  SelectObject(hollow.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(hollow.dc(), 2, 3, 8, 7);
  EXPECT_EQ(hollow.Count(kBlack), 16);
  EXPECT_EQ(hollow.Count(kGround, RECT{3, 4, 7, 6}), 8);
  SelectObject(hollow.dc(), GetStockObject(WHITE_BRUSH));

  // Without a pen the brush fills the box less its last column and row, as the system does: the
  // 6 x 4 box becomes 5 x 3 of brush.
  Canvas borderless(12, 10, kGround);
  SelectObject(borderless.dc(), GetStockObject(NULL_PEN));
  Rectangle(borderless.dc(), 2, 3, 8, 7);
  EXPECT_EQ(borderless.Count(kWhite), 15);
  EXPECT_EQ(borderless.Count(kWhite, RECT{2, 3, 7, 6}), 15);
  EXPECT_EQ(borderless.Count(kGround), 12 * 10 - 15);
  SelectObject(borderless.dc(), GetStockObject(BLACK_PEN));
}

TEST(Rectangle, EmptyBoxDrawsNothing) {
  Canvas canvas(12, 10, kGround);
  Rectangle(canvas.dc(), 5, 2, 5, 9);
  Rectangle(canvas.dc(), 1, 4, 9, 4);
  EXPECT_EQ(canvas.Count(kGround), 12 * 10);
}

TEST(Rectangle, PenAndBrushColors) {
  Canvas canvas(12, 10, kGround);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ keptPen = SelectObject(canvas.dc(), pen);
  HGDIOBJ keptBrush = SelectObject(canvas.dc(), brush);
  Rectangle(canvas.dc(), 0, 0, 12, 10);
  SelectObject(canvas.dc(), keptPen);
  SelectObject(canvas.dc(), keptBrush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 2 * 12 + 2 * 8);
  EXPECT_EQ(canvas.Count(RGB(0, 255, 0)), 10 * 8);
}

// Whether the pixels of `colour` can be reached from (x, y) through pixels of other colours, four
// neighbours at a time: a closed outline keeps its inside from its outside.
bool Reaches(const Canvas& canvas, POINT from, COLORREF wall, COLORREF target) {
  std::vector<bool> seen(static_cast<std::size_t>(canvas.width() * canvas.height()));
  std::queue<POINT> todo;
  todo.push(from);
  while (!todo.empty()) {
    const POINT p = todo.front();
    todo.pop();
    if (p.x < 0 || p.y < 0 || p.x >= canvas.width() || p.y >= canvas.height()) continue;
    const std::size_t at = static_cast<std::size_t>(p.y * canvas.width() + p.x);
    if (seen[at] || canvas.Pixel(p.x, p.y) == wall) continue;
    seen[at] = true;
    if (canvas.Pixel(p.x, p.y) == target) return true;
    for (const POINT step : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) todo.push({p.x + step.x, p.y + step.y});
  }
  return false;
}

struct RoundCase {
  RECT box;
  int ellipse;  // corner ellipse width and height
};

// A box prints as its size and corner, which is also its test's name: Box60x40Corner20.
void PrintTo(const RoundCase& c, std::ostream* out) {
  *out << "Box" << c.box.right - c.box.left << "x" << c.box.bottom - c.box.top << "Corner" << c.ellipse;
}

class RoundRect_ : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundRect_, StaysInItsBoxIsSymmetricAndClosed) {
  const RoundCase& c = GetParam();
  const RECT box = c.box;
  Canvas canvas(box.right + 5, box.bottom + 5, kGround);
  RoundRect(canvas.dc(), box.left, box.top, box.right, box.bottom, c.ellipse, c.ellipse);

  EXPECT_EQ(CountOutside(canvas, kGround, box), canvas.width() * canvas.height() - (box.right - box.left) * (box.bottom - box.top))
      << "no pixel outside the box changes";
  EXPECT_GT(canvas.Count(kWhite), 0);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const int mirrorX = box.left + box.right - 1 - x;
      const int mirrorY = box.top + box.bottom - 1 - y;
      ASSERT_EQ(canvas.Pixel(x, y), canvas.Pixel(mirrorX, y)) << x << "," << y;
      ASSERT_EQ(canvas.Pixel(x, y), canvas.Pixel(x, mirrorY)) << x << "," << y;
    }
  }
  // Every side of the box is touched by the outline, and the outline keeps the fill inside.
  EXPECT_GT(canvas.Count(kBlack, RECT{box.left, box.top, box.right, box.top + 1}), 0);
  EXPECT_GT(canvas.Count(kBlack, RECT{box.left, box.top, box.left + 1, box.bottom}), 0);
  EXPECT_FALSE(Reaches(canvas, POINT{0, 0}, kBlack, kWhite)) << "a gap in the outline";
}

TEST_P(RoundRect_, CornersFollowTheEllipse) {
  const RoundCase& c = GetParam();
  const RECT box = c.box;
  Canvas canvas(box.right + 5, box.bottom + 5, kGround);
  RoundRect(canvas.dc(), box.left, box.top, box.right, box.bottom, c.ellipse, c.ellipse);
  const double rx = std::min(c.ellipse, static_cast<int>(box.right - box.left)) / 2.0;
  const double ry = std::min(c.ellipse, static_cast<int>(box.bottom - box.top)) / 2.0;
  // In the top-left corner, a pixel whose centre is clearly outside the ellipse of radii rx, ry
  // around (left + rx, top + ry) is untouched; one clearly inside it is drawn.
  for (int y = box.top; y < box.top + ry; ++y) {
    for (int x = box.left; x < box.left + rx; ++x) {
      const double d = std::hypot((x + 0.5 - (box.left + rx)) / rx, (y + 0.5 - (box.top + ry)) / ry);
      if (d > 1 + 0.75 / std::min(rx, ry)) {
        EXPECT_EQ(canvas.Pixel(x, y), kGround) << x << "," << y;
      } else if (d < 1 - 1.5 / std::max(rx, ry)) {
        EXPECT_NE(canvas.Pixel(x, y), kGround) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, RoundRect_,
                         testing::Values(RoundCase{{5, 5, 65, 45}, 20},   // the graph panel's corners
                                         RoundCase{{3, 4, 50, 24}, 10},   // the properties frame's
                                         RoundCase{{2, 2, 31, 18}, 7},    // odd sizes
                                         RoundCase{{2, 2, 22, 42}, 200},  // an ellipse larger than the box
                                         RoundCase{{1, 1, 4, 4}, 2}),
                         testing::PrintToStringParamName());

TEST(RoundRect, TwentyByTwentyCornerLeavesItsCornerPixelsUntouched) {
  Canvas canvas(70, 50, kGround);
  RoundRect(canvas.dc(), 5, 5, 65, 45, 20, 20);
  for (const POINT corner : {POINT{5, 5}, POINT{64, 5}, POINT{5, 44}, POINT{64, 44}}) {
    EXPECT_EQ(canvas.Pixel(corner.x, corner.y), kGround);
  }
  // The straight parts of the outline run between the corners: the middle of each side is black.
  EXPECT_EQ(canvas.Pixel(35, 5), kBlack);
  EXPECT_EQ(canvas.Pixel(35, 44), kBlack);
  EXPECT_EQ(canvas.Pixel(5, 25), kBlack);
  EXPECT_EQ(canvas.Pixel(64, 25), kBlack);
  EXPECT_EQ(canvas.Pixel(35, 25), kWhite);
  // A quarter circle of radius 10 leaves the first 2 pixels of the top row out at least, and meets
  // the sides well before row 10 of the box.
  EXPECT_EQ(canvas.Count(kGround, RECT{5, 5, 8, 6}), 3);
  EXPECT_EQ(canvas.Pixel(5, 15), kBlack);
}

// The corners as the system draws them: a quarter of the ellipse through the centres of the
// corner box's pixels, one pixel a column where it is flat and one a row where it is steep, so the
// outline is one pixel thick where it runs diagonally. The insets are the system's, row by row.
struct CornerCase {
  const char* name;
  int box, ellipse;
  std::vector<int> insets;  // the first drawn column of rows 0, 1, ... of the top half
  std::vector<int> outline;  // how many outline pixels the left side has on those rows
};

void PrintTo(const CornerCase& c, std::ostream* out) { *out << c.name; }

class RoundRectCorner_ : public testing::TestWithParam<CornerCase> {};

TEST_P(RoundRectCorner_, RowsStartWhereTheSystemsCurveDoes) {
  const CornerCase& c = GetParam();
  Canvas canvas(c.box + 4, c.box + 4, kGround);
  RoundRect(canvas.dc(), 2, 2, 2 + c.box, 2 + c.box, c.ellipse, c.ellipse);
  for (int j = 0; j < static_cast<int>(c.insets.size()); ++j) {
    int first = 0;
    while (first < c.box && canvas.Pixel(2 + first, 2 + j) == kGround) ++first;
    EXPECT_EQ(first, c.insets[j]) << "row " << j;
    int pen = 0;
    while (first + pen < c.box / 2 && canvas.Pixel(2 + first + pen, 2 + j) == kBlack) ++pen;
    if (j > 0) {
      EXPECT_EQ(pen, c.outline[j]) << "row " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Corners, RoundRectCorner_,
    testing::Values(CornerCase{"GraphPanel", 40, 20, {7, 5, 4, 3, 2, 1, 1, 0, 0, 0}, {0, 2, 1, 1, 1, 1, 1, 1, 1, 1}},
                    CornerCase{"PropertiesFrame", 30, 10, {3, 2, 1, 0, 0}, {0, 1, 1, 1, 1}},
                    CornerCase{"LargerThanTheBox", 13, 40, {4, 3, 2, 1, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1}},
                    CornerCase{"ThreeByThree", 3, 3, {1, 0}, {0, 1}}),
    [](const testing::TestParamInfo<CornerCase>& param) { return param.param.name; });

TEST(RoundRect, ABoxOfOnePixelDrawsNothing) {
  Canvas canvas(6, 6, kGround);
  Rectangle(canvas.dc(), 2, 2, 3, 3);
  RoundRect(canvas.dc(), 3, 3, 4, 4, 2, 2);
  EXPECT_EQ(canvas.Count(kGround), 36);
  Rectangle(canvas.dc(), 2, 2, 3, 4);  // one by two is drawn
  EXPECT_EQ(canvas.Count(kBlack), 2);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  RoundRect(canvas.dc(), 3, 3, 5, 5, 2, 2);  // without a pen, two by two fills one pixel
  EXPECT_EQ(canvas.Count(kWhite), 1);
  EXPECT_EQ(canvas.Pixel(3, 3), kWhite);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
}

// Without a pen the brush covers the whole shape, the pixels the outline would have taken too,
// once the corners are rounded at all (of two pixels or less, it fills as Rectangle does).
TEST(RoundRect, WithoutAPenTheBrushCoversTheOutlinesPixels) {
  for (const int corner : {3, 6, 20}) {
    SCOPED_TRACE(corner);
    Canvas outlined(40, 30, kGround);
    Canvas borderless(40, 30, kGround);
    RoundRect(outlined.dc(), 2, 3, 37, 27, corner, corner);
    SelectObject(borderless.dc(), GetStockObject(NULL_PEN));
    RoundRect(borderless.dc(), 2, 3, 37, 27, corner, corner);
    SelectObject(borderless.dc(), GetStockObject(BLACK_PEN));
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(borderless.Pixel(x, y), outlined.Pixel(x, y) == kGround ? kGround : kWhite) << x << "," << y;
      }
    }
  }
}

// A rounded rectangle cut by a clip shows, inside it, the pixels of the whole shape, whichever of
// its rows the clip lets through (only some of a corner's, only straight ones, or one row) and
// whichever of its sides.
TEST(RoundRect, ClippedRowsAreThoseOfTheWholeShape) {
  const RECT box{3, 2, 41, 32};
  const RECT clips[] = {{0, 0, 44, 5},    {0, 4, 44, 9},   {0, 6, 44, 28},  {0, 13, 44, 21}, {0, 29, 44, 31},
                        {0, 31, 44, 35},  {0, 9, 44, 10},  {5, 3, 20, 12},  {0, 6, 12, 28},  {30, 6, 44, 28},
                        {4, 0, 40, 35},   {3, 10, 4, 20}, {40, 10, 41, 20}};
  for (const int corner : {6, 20, 30}) {
    Canvas whole(44, 35, kGround);
    RoundRect(whole.dc(), box.left, box.top, box.right, box.bottom, corner, corner);
    for (const RECT& clip : clips) {
      SCOPED_TRACE(testing::Message() << "corner " << corner << ", clip rows " << clip.top << ".." << clip.bottom);
      Canvas clipped(44, 35, kGround);
      IntersectClipRect(clipped.dc(), clip.left, clip.top, clip.right, clip.bottom);
      RoundRect(clipped.dc(), box.left, box.top, box.right, box.bottom, corner, corner);
      for (int y = 0; y < 35; ++y) {
        for (int x = 0; x < 44; ++x) {
          const bool inside = PtInRect(&clip, POINT{x, y});
          ASSERT_EQ(clipped.Pixel(x, y), inside ? whole.Pixel(x, y) : kGround) << x << "," << y;
        }
      }
    }
  }
}

TEST(RoundRect, WithoutRoundingIsTheRectangle) {
  Canvas round(20, 20, kGround);
  Canvas square(20, 20, kGround);
  RoundRect(round.dc(), 2, 3, 17, 15, 0, 0);
  Rectangle(square.dc(), 2, 3, 17, 15);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) EXPECT_EQ(round.Pixel(x, y), square.Pixel(x, y)) << x << "," << y;
  }
}

TEST(FillRect, FillsTheHalfOpenRectangleWithABrushOrASystemColor) {
  Canvas canvas(10, 10, kGround);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT left{0, 0, 3, 10};
  const RECT right{7, 2, 10, 4};
  FillRect(canvas.dc(), &left, red);
  FillRect(canvas.dc(), &right, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
  DeleteObject(red);
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 30);
  EXPECT_EQ(canvas.Count(GetSysColor(COLOR_WINDOW)), 6);
}

TEST(FrameRect, DrawsOnePixelInsideTheRectangle) {
  Canvas canvas(10, 10, kGround);
  const RECT frame{1, 1, 9, 6};
  FrameRect(canvas.dc(), &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Count(kBlack), 8 + 8 + 3 + 3);
  EXPECT_EQ(canvas.Count(kGround, RECT{2, 2, 8, 5}), 18);
}

TEST(DrawFocusRect, DotsTheFrameAndASecondCallRestoresIt) {
  Canvas canvas(10, 10, kWhite);
  const RECT frame{1, 1, 9, 7};
  DrawFocusRect(canvas.dc(), &frame);
  const int dots = canvas.Count(kBlack);
  EXPECT_GE(dots, 10);
  EXPECT_LE(dots, 14);  // every other pixel of the 24 on the frame
  EXPECT_EQ(canvas.Count(kBlack, RECT{2, 2, 8, 6}), 0);
  DrawFocusRect(canvas.dc(), &frame);
  EXPECT_EQ(canvas.Count(kWhite), 100);
}

}  // namespace
