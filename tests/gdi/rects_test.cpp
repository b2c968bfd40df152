// Rectangle arithmetic: half-open rectangles, empty ones that intersect and unite to nothing.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Runs the Win32 rectangle functions over a table of pairs and then over one rectangle changed
// step by step. Same compares all four edges, so an empty result must have the exact coordinates
// expected.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Either rectangle may be empty, with equal or reversed edges such as {9, 9, 2, 2}; `intersects`
// is what IntersectRect must return.
struct PairCase {
  RECT a, b;
  BOOL intersects;
  RECT intersection;
  RECT united;
};

TEST(Rects, IntersectAndUnite) {
  const PairCase cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},  // touching edges share no pixel
      {{0, 0, 10, 10}, {3, 3, 3, 8}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},     // an empty one adds nothing
      {{0, 0, 10, 10}, {30, 30, 30, 35}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},  // wherever it lies
      {{4, 4, 4, 4}, {9, 9, 2, 2}, FALSE, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const PairCase& c : cases) {
    // Filled with other values so that a call leaving its output untouched is noticed.
    RECT result{1, 2, 3, 4};
    EXPECT_EQ(IntersectRect(&result, &c.a, &c.b), c.intersects);
    EXPECT_TRUE(Same(result, c.intersection));
    UnionRect(&result, &c.a, &c.b);
    EXPECT_TRUE(Same(result, c.united));
  }
}

TEST(Rects, PointsMovesAndEmptiness) {
  RECT r{};
  SetRect(&r, 2, 3, 6, 8);
  EXPECT_TRUE(PtInRect(&r, POINT{2, 3}));
  EXPECT_TRUE(PtInRect(&r, POINT{5, 7}));
  EXPECT_FALSE(PtInRect(&r, POINT{6, 7})) << "right edge excluded";
  EXPECT_FALSE(PtInRect(&r, POINT{5, 8})) << "bottom edge excluded";
  OffsetRect(&r, -2, 10);
  EXPECT_TRUE(Same(r, RECT{0, 13, 4, 18}));
  InflateRect(&r, 1, -2);
  EXPECT_TRUE(Same(r, RECT{-1, 15, 5, 16}));
  EXPECT_FALSE(IsRectEmpty(&r));
  // Top 15 and bottom 16 become 16 and 15: reversed edges count as empty too.
  InflateRect(&r, 0, -1);
  EXPECT_TRUE(IsRectEmpty(&r));
  SetRectEmpty(&r);
  EXPECT_TRUE(Same(r, RECT{0, 0, 0, 0}));
}

}  // namespace
