// Regions: whatever rectangles are added, subtracted or intersected, the region covers exactly the
// expected pixels and its rectangles never overlap, so a clipped fill touches no pixel twice.
#include "gdi/region.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kSide = 24;

// Whether the region covers exactly the pixels of `expected`, each with one rectangle.
void ExpectCovers(const gdi::Region& region, const std::function<bool(int, int)>& expected, const char* name) {
  int area = 0;
  for (const RECT& r : region.Rects()) {
    EXPECT_LT(r.left, r.right) << name;
    EXPECT_LT(r.top, r.bottom) << name;
    area += (r.right - r.left) * (r.bottom - r.top);
  }
  int covered = 0;
  for (int y = -2; y < kSide; ++y) {
    for (int x = -2; x < kSide; ++x) {
      EXPECT_EQ(region.Contains(x, y), expected(x, y)) << name << " at " << x << "," << y;
      covered += expected(x, y);
    }
  }
  EXPECT_EQ(area, covered) << name << ": rectangles overlap";
}

bool In(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

TEST(Region, CoversWhatWasAddedOnce) {
  const RECT a{2, 2, 12, 10};
  const RECT b{8, 5, 20, 15};   // overlaps a
  const RECT c{3, 3, 6, 6};     // inside a
  const RECT d{15, 18, 22, 22}; // apart from both
  gdi::Region region;
  for (const RECT& r : {a, b, c, d, RECT{5, 5, 5, 9}}) region.Add(r);
  ExpectCovers(region, [&](int x, int y) { return In(a, x, y) || In(b, x, y) || In(d, x, y); }, "added");
  const RECT bounds = region.Bounds();
  EXPECT_EQ(bounds.left, 2);
  EXPECT_EQ(bounds.top, 2);
  EXPECT_EQ(bounds.right, 22);
  EXPECT_EQ(bounds.bottom, 22);
}

TEST(Region, SubtractsAndIntersects) {
  const RECT whole{0, 0, 20, 20};
  const RECT hole{5, 5, 10, 10};
  gdi::Region region(whole);
  region.Subtract(hole);
  ExpectCovers(region, [&](int x, int y) { return In(whole, x, y) && !In(hole, x, y); }, "subtracted");

  const RECT window{8, 0, 30, 7};
  gdi::Region cut = region;
  cut.IntersectWith(window);
  ExpectCovers(cut, [&](int x, int y) { return In(whole, x, y) && !In(hole, x, y) && In(window, x, y); }, "cut");

  gdi::Region other(RECT{0, 0, 6, 24});
  other.Add(RECT{12, 0, 24, 3});
  gdi::Region both = region;
  both.IntersectWith(other);
  ExpectCovers(
      both, [&](int x, int y) { return In(whole, x, y) && !In(hole, x, y) && (x < 6 || (x >= 12 && y < 3)); },
      "intersected with a region");
  both.IntersectWith(gdi::Region());
  EXPECT_TRUE(both.IsEmpty());
  EXPECT_EQ(both.Bounds().right, 0);
}

}  // namespace
