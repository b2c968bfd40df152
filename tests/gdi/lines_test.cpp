// LineTo: one-pixel lines that leave out their end pixel, whatever their direction, and that are
// clipped without changing which pixels they light.
#include <gtest/gtest.h>

#include <vector>

#include "support/canvas.h"

namespace {

constexpr COLORREF kGround = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

std::vector<POINT> BlackPixels(const Canvas& canvas) {
  std::vector<POINT> found;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.Pixel(x, y) == kBlack) found.push_back(POINT{x, y});
    }
  }
  return found;
}

struct LineCase {
  const char* name;
  POINT from, to;
  std::vector<POINT> pixels;  // worked out by hand, by row and then by column
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineTo_ : public testing::TestWithParam<LineCase> {};

TEST_P(LineTo_, LightsTheNearestPixelsButNotTheEnd) {
  const LineCase& c = GetParam();
  Canvas canvas(12, 12, kGround);
  MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
  LineTo(canvas.dc(), c.to.x, c.to.y);
  const std::vector<POINT> drawn = BlackPixels(canvas);
  ASSERT_EQ(drawn.size(), c.pixels.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].x, c.pixels[i].x) << "pixel " << i;
    EXPECT_EQ(drawn[i].y, c.pixels[i].y) << "pixel " << i;
  }
  EXPECT_EQ(canvas.Pixel(c.to.x, c.to.y), kGround) << "the end pixel is left out";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LineTo_,
    testing::Values(
        LineCase{"RightWards", {2, 5}, {7, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        LineCase{"LeftWards", {7, 5}, {2, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        LineCase{"Down", {4, 1}, {4, 6}, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}},
        LineCase{"Up", {4, 6}, {4, 1}, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}}},
        LineCase{"Diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"DiagonalUpLeft", {5, 5}, {1, 1}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        // x = 2 + y / 3 rounded: 2, 2.33, 2.67, 3, 3.33, 3.67, 4, 4.33, 4.67.
        LineCase{"Steep", {2, 0}, {5, 9}, {{2, 0}, {2, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 5}, {4, 6}, {4, 7}, {5, 8}}},
        // y = 9 - x / 3 rounded for x = 0 .. 8: 9, 8.67, 8.33, 8, 7.67, 7.33, 7, 6.67, 6.33.
        LineCase{"ShallowUp", {0, 9}, {9, 6}, {{8, 6}, {5, 7}, {6, 7}, {7, 7}, {2, 8}, {3, 8}, {4, 8}, {0, 9}, {1, 9}}},
        LineCase{"ZeroLength", {3, 3}, {3, 3}, {}},
        // A step to a neighbouring pixel, as most of the curves' steps are, lights its start only.
        LineCase{"OneStepRight", {3, 3}, {4, 3}, {{3, 3}}},
        LineCase{"OneStepUpLeft", {3, 3}, {2, 2}, {{3, 3}}},
        LineCase{"OneStepDownLeft", {3, 3}, {2, 4}, {{3, 3}}},
        LineCase{"OneStepDown", {3, 3}, {3, 4}, {{3, 3}}},
        LineCase{"OneStepUp", {3, 3}, {3, 2}, {{3, 3}}},
        // A step exactly half-way between two pixels takes the one with the smaller coordinate,
        // whichever way the line runs: y = 3 + x / 2 gives 3, 3.5, 4, 4.5 for x = 3 .. 6.
        LineCase{"HalfWayRightAndDown", {3, 3}, {7, 5}, {{3, 3}, {4, 3}, {5, 4}, {6, 4}}},
        LineCase{"HalfWayLeftAndUp", {7, 5}, {3, 3}, {{4, 3}, {5, 4}, {6, 4}, {7, 5}}},
        LineCase{"HalfWayDownAndRight", {3, 3}, {5, 7}, {{3, 3}, {3, 4}, {4, 5}, {4, 6}}},
        LineCase{"HalfWayUpAndLeft", {5, 7}, {3, 3}, {{3, 4}, {4, 5}, {4, 6}, {5, 7}}},
        // As the program's steep curves climb: x = 3 + (7 - y) / 2 is 3, 3.5, 4, 4.5 for rows 7 .. 4.
        LineCase{"HalfWayUpAndRight", {3, 7}, {5, 3}, {{4, 4}, {4, 5}, {3, 6}, {3, 7}}},
        LineCase{"HalfWayDownAndLeft", {5, 3}, {3, 7}, {{5, 3}, {4, 4}, {4, 5}, {3, 6}}}),
    [](const testing::TestParamInfo<LineCase>& param) { return param.param.name; });

TEST(LineTo, PolylineDrawsEachVertexOnceAndNotItsLastPoint) {
  Canvas canvas(12, 12, kGround);
  MoveToEx(canvas.dc(), 2, 2, nullptr);
  LineTo(canvas.dc(), 8, 2);
  LineTo(canvas.dc(), 8, 6);
  EXPECT_EQ(canvas.Count(kBlack), 6 + 4);  // row 2 at x = 2..7, column 8 at y = 2..5
  EXPECT_EQ(canvas.Pixel(8, 2), kBlack);
  EXPECT_EQ(canvas.Pixel(8, 6), kGround);
  POINT position{};
  MoveToEx(canvas.dc(), 0, 0, &position);
  EXPECT_EQ(position.x, 8);
  EXPECT_EQ(position.y, 6);
}

TEST(LineTo, NullPenDrawsNothingButMovesThePosition) {
  Canvas canvas(12, 12, kGround);
  HGDIOBJ kept = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  MoveToEx(canvas.dc(), 1, 1, nullptr);
  LineTo(canvas.dc(), 9, 9);
  SelectObject(canvas.dc(), kept);
  LineTo(canvas.dc(), 9, 1);
  EXPECT_EQ(canvas.Count(kBlack), 8);  // only the second line, down column 9 from row 9
  EXPECT_EQ(canvas.Pixel(9, 9), kBlack);
}

TEST(LineTo, DrawsInThePenColor) {
  Canvas canvas(12, 12, kGround);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ kept = SelectObject(canvas.dc(), red);
  MoveToEx(canvas.dc(), 0, 3, nullptr);
  LineTo(canvas.dc(), 12, 3);
  SelectObject(canvas.dc(), kept);
  DeleteObject(red);
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 12);
}

// Each line is drawn in the pen selected when it is drawn, whatever pens came before: a pen that
// is selected again, one that cannot be deleted while selected, and a new pen in the slot of a
// deleted one.
TEST(LineTo, EachLineTakesThePenSelectedThen) {
  Canvas canvas(12, 12, kGround);
  HDC dc = canvas.dc();
  const COLORREF kRed = RGB(255, 0, 0);
  const COLORREF kGreen = RGB(0, 128, 0);
  const COLORREF kBlue = RGB(0, 0, 255);
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  HPEN green = CreatePen(PS_SOLID, 1, kGreen);
  HGDIOBJ kept = SelectObject(dc, red);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 10, 0);  // row 0, red
  SelectObject(dc, green);
  LineTo(dc, 10, 10);  // column 10, green
  SelectObject(dc, red);
  LineTo(dc, 0, 10);  // row 10, red again
  EXPECT_FALSE(DeleteObject(red)) << "a selected pen stays";
  LineTo(dc, 0, 2);  // column 0, still red
  SelectObject(dc, kept);
  EXPECT_TRUE(DeleteObject(red));
  HPEN blue = CreatePen(PS_SOLID, 1, kBlue);  // takes the deleted pen's slot
  SelectObject(dc, blue);
  MoveToEx(dc, 2, 5, nullptr);
  LineTo(dc, 9, 5);  // row 5, blue
  SelectObject(dc, kept);
  DeleteObject(green);
  DeleteObject(blue);
  LineTo(dc, 9, 8);  // column 9, the DC's own black pen
  EXPECT_EQ(canvas.Count(kRed, RECT{0, 0, 10, 1}), 10);
  EXPECT_EQ(canvas.Count(kGreen, RECT{10, 0, 11, 10}), 10);
  EXPECT_EQ(canvas.Count(kRed, RECT{1, 10, 11, 11}), 10);
  EXPECT_EQ(canvas.Count(kRed, RECT{0, 3, 1, 11}), 8);
  EXPECT_EQ(canvas.Count(kBlue, RECT{2, 5, 9, 6}), 7);
  EXPECT_EQ(canvas.Count(kBlack, RECT{9, 5, 10, 8}), 3);
  EXPECT_EQ(canvas.Count(kGround), 12 * 12 - 10 - 10 - 10 - 8 - 7 - 3);
}

TEST(LineTo, FarEndsAreClippedExactly) {
  Canvas canvas(20, 20, kGround);
  MoveToEx(canvas.dc(), -100000, -100000, nullptr);
  LineTo(canvas.dc(), 100000, 100000);
  MoveToEx(canvas.dc(), -100000, 30, nullptr);  // wholly below the canvas
  LineTo(canvas.dc(), 100000, 40);
  MoveToEx(canvas.dc(), -2000000000, 5, nullptr);
  LineTo(canvas.dc(), 2000000000, 5);
  EXPECT_EQ(canvas.Count(kBlack), 20 + 19);  // the diagonal, and row 5 but for (5, 5) it shares
  for (int i = 0; i < 20; ++i) EXPECT_EQ(canvas.Pixel(i, i), kBlack) << i;
  EXPECT_EQ(canvas.Count(kBlack, RECT{0, 5, 20, 6}), 20);
}

// A clipped line lights exactly the pixels of the unclipped line that lie inside the clip.
TEST(LineTo, ClippingKeepsThePixelsOfTheWholeLine) {
  const POINT ends[][2] = {{{-7, 3}, {31, 17}}, {{2, -40}, {9, 50}}, {{30, 1}, {-3, 22}}, {{17, 23}, {0, -1}}};
  const RECT clips[] = {{5, 4, 13, 16}, {0, 0, 3, 25}, {9, 9, 10, 10}};
  for (const auto& end : ends) {
    Canvas whole(25, 25, kGround);
    MoveToEx(whole.dc(), end[0].x, end[0].y, nullptr);
    LineTo(whole.dc(), end[1].x, end[1].y);
    for (const RECT& clip : clips) {
      Canvas clipped(25, 25, kGround);
      IntersectClipRect(clipped.dc(), clip.left, clip.top, clip.right, clip.bottom);
      MoveToEx(clipped.dc(), end[0].x, end[0].y, nullptr);
      LineTo(clipped.dc(), end[1].x, end[1].y);
      for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
          const bool inside = PtInRect(&clip, POINT{x, y});
          EXPECT_EQ(clipped.Pixel(x, y), inside ? whole.Pixel(x, y) : kGround)
              << "line (" << end[0].x << "," << end[0].y << ")-(" << end[1].x << "," << end[1].y << ") at " << x
              << "," << y;
        }
      }
    }
  }
}

}  // namespace
