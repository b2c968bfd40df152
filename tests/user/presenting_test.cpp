// What the window half hands the host: the first present after opening and the first after an
// expose name the whole frame; later ones name only the rectangles whose pixels changed, and a
// paint that draws what was already there presents nothing. The headless host builds its picture
// from those rectangles alone, so a change left out shows as a stale part of LastFrame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "recording_dialog.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"
#include "user/event_pump.h"
#include "user/shown_frame.h"

namespace {

constexpr RECT kWholeClient{0, 0, 281, 479};

RECT BoundsOf(const std::vector<RECT>& rects) {
  RECT bounds = rects.front();
  for (const RECT& r : rects) {
    bounds = RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
  }
  return bounds;
}

// A rectangle as four numbers, which the test's messages print as such.
std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

bool HostShowsTheFrame(const TestDialog& dialog) {
  const std::vector<std::uint32_t>& shown = dialog.host().LastFrame();
  for (int y = 0; y < kWholeClient.bottom; ++y) {
    for (int x = 0; x < kWholeClient.right; ++x) {
      if (gdi::ColorFromPixel(shown[y * kWholeClient.right + x]) != dialog.Pixel(x, y)) return false;
    }
  }
  return true;
}

class PresentingTest : public ::testing::Test {
 protected:
  void SetUp() override { recording::Reset(); }
};

TEST_F(PresentingTest, TheFirstPresentAndTheOneAfterAnExposeNameTheWholeFrame) {
  TestDialog dialog(recording::Proc);
  ASSERT_EQ(dialog.host().PresentedFrames(), 1);
  EXPECT_EQ(Edges(BoundsOf(dialog.host().LastChanged())), Edges(kWholeClient));
  dialog.Deliver(hostevents::Plain(host::EventKind::Exposed));
  ASSERT_EQ(dialog.host().PresentedFrames(), 2);  // the same pixels, but the screen lost them
  EXPECT_EQ(Edges(BoundsOf(dialog.host().LastChanged())), Edges(kWholeClient));
  EXPECT_TRUE(HostShowsTheFrame(dialog));
}

TEST_F(PresentingTest, RepaintingTheSamePixelsPresentsNothing) {
  TestDialog dialog(recording::Proc);
  const int presents = dialog.host().PresentedFrames();
  InvalidateRect(dialog.hwnd(), nullptr, TRUE);
  dialog.Paint();
  EXPECT_EQ(recording::log().paints, 2);
  EXPECT_EQ(dialog.host().PresentedFrames(), presents);
}

TEST_F(PresentingTest, APressSendsOnlyTheButtonAndTheRepaintOnlyWhatItChanged) {
  TestDialog dialog(recording::Proc);
  const RECT button = dialog.ControlRect(IDC_SHOW_1);
  const POINT centre = dialog.ControlCentre(IDC_SHOW_1);
  SetFocus(dialog.Control(IDC_SHOW_1));  // so that the press changes the button alone
  dialog.Paint();
  const int presents = dialog.host().PresentedFrames();
  dialog.Deliver(hostevents::Mouse(host::EventKind::MouseDown, centre, true));
  ASSERT_EQ(dialog.host().PresentedFrames(), presents + 1);
  EXPECT_TRUE(Inside(BoundsOf(dialog.host().LastChanged()), button));
  EXPECT_TRUE(HostShowsTheFrame(dialog));

  // A new colour over the band above the controls: what changed is that band, not the controls.
  recording::log().paintColor = RGB(0, 0, 200);
  InvalidateRect(dialog.hwnd(), nullptr, TRUE);
  dialog.Deliver(hostevents::Mouse(host::EventKind::MouseUp, centre, false));
  EXPECT_EQ(dialog.host().PresentedFrames(), presents + 2);
  for (const RECT& rect : dialog.host().LastChanged()) EXPECT_LT(rect.top, button.top);
  EXPECT_TRUE(HostShowsTheFrame(dialog));
}

// ShownFrame on its own, over a small frame: which rectangles a change of given rows is sent in.
struct ChangeCase {
  const char* name;
  std::vector<POINT> changedPixels;
  std::size_t rects;  // how many rectangles the present names
  RECT bounds;        // and the rectangle that holds them
  RECT drawn{0, 0, 40, 40};  // what the paint may have drawn on
};

void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

class ShownFrameChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ShownFrameChanges, NameEveryChangedPixelAndFewOthers) {
  constexpr int kSize = 40;
  std::vector<std::uint32_t> pixels(kSize * kSize, 0x00F0F0F0u);
  const gdi::Surface frame{pixels.data(), kSize, kSize, kSize};
  user::ShownFrame shown;
  ASSERT_EQ(shown.TakeChanges(frame).size(), 1u);  // the first present: everything
  for (const POINT& p : GetParam().changedPixels) pixels[p.y * kSize + p.x] = 0x00FF0000u;
  shown.NoteDrawn(GetParam().drawn);
  const std::span<const RECT> changed = shown.TakeChanges(frame);
  const std::vector<RECT> rects(changed.begin(), changed.end());
  EXPECT_EQ(rects.size(), GetParam().rects);
  if (!rects.empty()) {
    EXPECT_EQ(Edges(BoundsOf(rects)), Edges(GetParam().bounds));
  }
  for (const POINT& p : GetParam().changedPixels) {
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const RECT& r) {
      return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    })) << "(" << p.x << ", " << p.y << ") changed but is not sent";
  }
  shown.NoteDrawn(RECT{0, 0, kSize, kSize});
  EXPECT_TRUE(shown.TakeChanges(frame).empty()) << "the copy was not brought up to date";
}

std::vector<POINT> EveryOtherRow(int rows) {
  std::vector<POINT> points;
  for (int y = 0; y < 2 * rows; y += 2) points.push_back(POINT{3 + y % 5, y});
  return points;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownFrameChanges,
    ::testing::Values(ChangeCase{"Nothing", {}, 0, {}},
                      ChangeCase{"OnePixel", {{7, 9}}, 1, {7, 9, 8, 10}},
                      ChangeCase{"FirstAndLastPixel", {{0, 0}, {39, 39}}, 2, {0, 0, 40, 40}},
                      ChangeCase{"ADiagonalInOneBand", {{5, 10}, {6, 11}, {7, 12}}, 1, {5, 10, 8, 13}},
                      ChangeCase{"TwoBandsApart", {{2, 3}, {30, 20}}, 2, {2, 3, 31, 21}},
                      ChangeCase{"AcrossEightPixelSteps", {{7, 5}, {8, 5}, {31, 5}, {32, 5}}, 1, {7, 5, 33, 6}},
                      ChangeCase{"InsideOneStep", {{20, 7}, {22, 7}}, 1, {20, 7, 23, 8}},
                      ChangeCase{"TheLastPixelOfARow", {{39, 12}}, 1, {39, 12, 40, 13}},
                      ChangeCase{"ABandAcrossBlocksOfRows", {{3, 15}, {4, 16}}, 1, {3, 15, 5, 17}},
                      ChangeCase{"BandsAroundAnUnchangedBlock", {{3, 15}, {9, 32}}, 2, {3, 15, 10, 33}},
                      ChangeCase{"InAPartDrawn", {{6, 6}, {19, 29}}, 2, {6, 6, 20, 30}, {5, 5, 20, 30}},
                      ChangeCase{"MoreBandsThanRects", EveryOtherRow(20), user::ShownFrame::kMaxChanges,
                                 {3, 0, 8, 39}}),
    [](const ::testing::TestParamInfo<ChangeCase>& test) { return std::string(test.param.name); });

}  // namespace
