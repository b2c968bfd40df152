// The curves on memory canvases, at vertices worked out by hand: where each polyline starts and
// ends, that its last vertex is left out, the single-precision store of each height, the rows
// counted from the truncated x axis, the sample rules, and the colours of the six slots.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/slots.h"
#include "draw/draw.h"
#include "graph_pixels.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class PlotCurvesTest : public testing::Test {
 protected:
  void SetUp() override { ClearSlots(); }
  void TearDown() override { ClearSlots(); }

  // Plots the slots onto a white canvas of the client's size.
  void Plot(RECT client = RECT{0, 0, 290, 470}) {
    canvas_ = std::make_unique<Canvas>(client.right, client.bottom, kWhite);
    PlotCurves(canvas_->dc(), client);
  }
  const Canvas& canvas() const { return *canvas_; }
  bool ColumnHas(int x, COLORREF color) const {
    return canvas_->Count(color, RECT{x, 0, x + 1, canvas_->height()}) > 0;
  }

  std::unique_ptr<Canvas> canvas_;
};

struct Point {
  int x;
  int y;
};

// One polyline: the vertices it must paint, pixels it must not, and the columns it fills. Every
// sample steps one column, so a polyline of n points fills n - 1 columns and its last vertex,
// left out, lies one column further.
struct CurveCase {
  const char* name;
  float a;
  float b;
  std::vector<Point> painted;
  std::vector<Point> unpainted;
  int firstColumn;
  int lastFilledColumn;
};

const CurveCase kCurves[] = {
    // Samples -100 to 94 drawn, 195 points: heights 0.5625, 9, 18, 36 and 118.6 at the vertices.
    {"a=2 b=1", 2.0f, 1.0f, {{45, 167}, {145, 159}, {170, 150}, {195, 132}, {238, 49}}, {{45, 168}, {239, 46}},
     45, 238},
    // Samples -100 to -70 lie above the limit: 169 points from (76, 46) to (244, 166).
    {"a=0.5 b=0", 0.5f, 0.0f, {{76, 46}, {145, 150}, {243, 166}}, {{76, 45}, {244, 166}}, 76, 243},
    // The float nearest 125/18: at x = 1 the height is 125.0000038 in double precision and exactly
    // 125 stored, so that sample is the polyline's last point, (170, 43), and the line from
    // (169, 52) climbs to row 44 in column 170.
    {"a=125/18 b=0", 125.0f / 18.0f, 0.0f, {{45, 167}, {169, 52}, {170, 44}}, {{170, 43}}, 45, 170},
};

TEST_F(PlotCurvesTest, PolylineRunsBetweenTheSampleLimits) {
  for (const CurveCase& curve : kCurves) {
    SCOPED_TRACE(curve.name);
    ClearSlots();
    ShowSlot(1, curve.a, curve.b);
    Plot();
    for (Point p : curve.painted) EXPECT_EQ(canvas().Pixel(p.x, p.y), kRed) << "(" << p.x << ", " << p.y << ")";
    for (Point p : curve.unpainted) EXPECT_NE(canvas().Pixel(p.x, p.y), kRed) << "(" << p.x << ", " << p.y << ")";
    EXPECT_FALSE(ColumnHas(curve.firstColumn - 1, kRed)) << "a sample before the first drawn one";
    for (int x = curve.firstColumn; x <= curve.lastFilledColumn; ++x) EXPECT_TRUE(ColumnHas(x, kRed)) << "column " << x;
    for (int x = curve.lastFilledColumn + 2; x < canvas().width(); ++x) {
      EXPECT_FALSE(ColumnHas(x, kRed)) << "column " << x << ", past the last vertex";
    }
  }
}

// At x = b the height is 18 only up to the error of storing b as a float: in double precision it
// is just above 18 and would put the vertex on row 149; stored as a float it is exactly 18.
TEST_F(PlotCurvesTest, TheStoredSinglePrecisionHeightPlacesTheVertex) {
  struct Case {
    float a;
    float b;
    std::vector<Point> painted;
    std::vector<Point> unpainted;
  };
  const Case cases[] = {
      // Neighbours on rows 148 and 151: the steep segment into (150, 150) paints (150, 149) too.
      {0.1f, 0.2f, {{149, 148}, {150, 150}, {151, 151}}, {{151, 150}}},
      // Neighbours on rows 149 and 150: every segment is one pixel, its start.
      {0.3f, 0.2f, {{149, 149}, {150, 150}, {151, 150}}, {{150, 149}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << ", b " << c.b);
    ClearSlots();
    ShowSlot(1, c.a, c.b);
    Plot();
    for (Point p : c.painted) EXPECT_EQ(canvas().Pixel(p.x, p.y), kRed) << "(" << p.x << ", " << p.y << ")";
    for (Point p : c.unpainted) EXPECT_NE(canvas().Pixel(p.x, p.y), kRed) << "(" << p.x << ", " << p.y << ")";
  }
}

// W = 291: the axis level is 168.78 but the curve hangs from row 168, so the first height,
// 0.5625, lands on row 167 and not on trunc(168.78 - 0.5625) = 168.
TEST_F(PlotCurvesTest, HeightsCountFromTheTruncatedAxisRow) {
  ShowSlot(1, 2.0f, 1.0f);
  Plot(RECT{0, 0, 291, 470});
  EXPECT_EQ(canvas().Pixel(45, 167), kRed);
  EXPECT_NE(canvas().Pixel(45, 168), kRed);
}

// a = -2 has a power only where x - b is a whole number: heights 1.125, -2.25, 4.5, -9, 18, -36,
// 72 at x = -4 to 2 and -144 at x = 3. The other samples are not numbers and -144 is too low;
// none of them is drawn and the line runs on from the last drawn point.
TEST_F(PlotCurvesTest, SkippedSamplesAreBridgedAndNeverDrawn) {
  ShowSlot(1, -2.0f, 0.0f);
  Plot();
  for (Point p : {Point{45, 166}, Point{70, 170}, Point{95, 163}, Point{120, 177}, Point{145, 150}, Point{170, 204}}) {
    EXPECT_EQ(canvas().Pixel(p.x, p.y), kRed) << "(" << p.x << ", " << p.y << ")";
  }
  EXPECT_NE(canvas().Pixel(195, 96), kRed) << "the last vertex is left out";
  for (int x = 45; x <= 194; ++x) EXPECT_TRUE(ColumnHas(x, kRed)) << "column " << x;
  EXPECT_EQ(canvas().Count(kRed, RECT{196, 0, 290, 470}), 0) << "nothing after the last drawn sample";
  EXPECT_EQ(canvas().Count(kRed, RECT{0, 205, 290, 470}), 0) << "nothing below 100 pixels under the axis";
}

TEST_F(PlotCurvesTest, EachSlotDrawsInItsOwnColor) {
  const COLORREF colors[] = {RGB(255, 0, 0),   RGB(0, 255, 0), RGB(255, 0, 255),
                              RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 255, 128)};
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE(testing::Message() << "slot " << slot);
    ClearSlots();
    ShowSlot(slot, 2.0f, 1.0f);
    Plot();
    EXPECT_EQ(canvas().Pixel(145, 159), colors[slot - 1]);
    EXPECT_EQ(canvas().Pixel(170, 150), colors[slot - 1]);
  }
}

TEST_F(PlotCurvesTest, LaterSlotsDrawOverEarlierOnes) {
  for (int slot = 1; slot <= 6; ++slot) ShowSlot(slot, 2.0f, 1.0f);
  Plot();
  const int sixth = canvas().Count(RGB(0, 255, 128));
  EXPECT_GT(sixth, 194);
  EXPECT_EQ(canvas().Count(kWhite) + sixth, 290 * 470) << "no pixel of an earlier slot shows";
}

TEST_F(PlotCurvesTest, HiddenSlotsDrawNothing) {
  for (int slot = 1; slot <= 6; ++slot) ShowSlot(slot, 0.5f + slot, 0.0f);
  for (int hidden : {1, 3, 5, 6}) g_slots[hidden - 1].shown = 0;
  Plot();
  const int green = canvas().Count(RGB(0, 255, 0));
  const int navy = canvas().Count(RGB(0, 0, 128));
  EXPECT_GT(green, 0);
  EXPECT_GT(navy, 0);
  EXPECT_EQ(canvas().Count(kWhite) + green + navy, 290 * 470);
}

TEST_F(PlotCurvesTest, LeavesNoDrawingObjectAliveOrSelected) {
  for (int slot = 1; slot <= 6; ++slot) ShowSlot(slot, 0.5f + slot, -1.0f);
  Canvas target(290, 470, kWhite);
  const HeldObjects before = ObjectsOf(target.dc());
  PlotCurves(target.dc(), target.rect());
  EXPECT_EQ(ObjectsOf(target.dc()), before);
}

}  // namespace
