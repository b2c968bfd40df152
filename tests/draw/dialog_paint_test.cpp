// The graph in the real dialog on the headless host: a click on a slot's button draws its curve and
// its panel in the 281-wide client area (origin column 140, x axis on row 162), a second click
// takes both away, a slot switched off by its own paint leaves the panel to the slot before it,
// and no paint leaves a drawing object behind.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_dialog.h"
#include "app/slots.h"
#include "gdi/diagnostics.h"
#include "graph_pixels.h"
#include "panel_texts.h"
#include "res/resource.h"
#include "support_dialog/test_dialog.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr RECT kGraphPanel{0, 0, 281, 224};
constexpr RECT kPanelBand{0, 364, 281, 479};

const PlacedText kOneUnit{"  dezplazamiento horizontal de 1 unidades hacia", 7, 429, 12};
const std::initializer_list<PlacedText> kShiftedRightByOne = {
    kAsymptote, kNoZeros, kIncreasing, kGraphOf, kGraphExponent, kOneUnit, kToTheRight, kSideExponent};

class DialogPaintTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearSlots();
    RECT client{};
    GetClientRect(dialog.hwnd(), &client);
    ASSERT_EQ(client.right, kClient.right);
    ASSERT_EQ(client.bottom, kClient.bottom);
  }
  void TearDown() override { ClearSlots(); }

  PixelReader Pixels() const {
    return [this](int x, int y) { return dialog.Pixel(x, y); };
  }
  // A copy of what the dialog shows now.
  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kClient.bottom; ++y) {
      for (int x = 0; x < kClient.right; ++x) pixels.push_back(dialog.Pixel(x, y));
    }
    return pixels;
  }
  static PixelReader PixelsOf(const std::vector<COLORREF>& snapshot) {
    return [&snapshot](int x, int y) { return snapshot[y * kClient.right + x]; };
  }

  TestDialog dialog{MainDlgProc};
};

TEST_F(DialogPaintTest, AClickDrawsTheCurveAndThePanelAndASecondTakesThemAway) {
  dialog.SetText(IDC_A_1, "2");
  dialog.SetText(IDC_B_1, "1");
  dialog.Paint();
  const std::vector<COLORREF> before = Snapshot();
  const int liveBefore = gdi::LiveObjectCount();

  dialog.Click(IDC_SHOW_1);
  // Heights 0.5625 at x = -4, 9 at x = 0 and 18 at x = 1.
  EXPECT_EQ(dialog.Pixel(40, 161), kRed);
  EXPECT_EQ(dialog.Pixel(140, 153), kRed);
  EXPECT_EQ(dialog.Pixel(165, 144), kRed);
  EXPECT_TRUE(PanelShows(Pixels(), kShiftedRightByOne));
  EXPECT_EQ(gdi::LiveObjectCount(), liveBefore);

  dialog.Click(IDC_SHOW_1);
  EXPECT_EQ(dialog.Count(kRed, kClient), 0);
  EXPECT_TRUE(SameArea(Pixels(), PixelsOf(before), kGraphPanel));
  EXPECT_TRUE(SameArea(Pixels(), PixelsOf(before), kPanelBand)) << "the panel is gone, frame and all";
  EXPECT_EQ(gdi::LiveObjectCount(), liveBefore);
}

// Slot 3 is shown with good entries, then its a box is given a value out of range: the next paint
// switches it off before the curves and the panel are drawn, so slot 1's panel is the one left.
TEST_F(DialogPaintTest, ASlotSwitchedOffInThePaintLeavesThePanelToTheSlotBefore) {
  dialog.SetText(IDC_A_1, "2");
  dialog.SetText(IDC_B_1, "1");
  dialog.SetText(IDC_A_3, "0,5");
  dialog.SetText(IDC_B_3, "0");
  dialog.Click(IDC_SHOW_3);
  ASSERT_EQ(g_slots[2].shown, 1);
  EXPECT_TRUE(PanelShows(Pixels(), {kAsymptote, kNoZeros, kDecreasing}));

  dialog.SetText(IDC_A_3, "20");
  dialog.Click(IDC_SHOW_1);
  EXPECT_EQ(g_slots[2].shown, 0);
  EXPECT_EQ(dialog.Count(kMagenta, kClient), 0);
  EXPECT_GT(dialog.Count(kRed, kClient), 0);
  EXPECT_TRUE(PanelShows(Pixels(), kShiftedRightByOne));
}

TEST_F(DialogPaintTest, PaintsWithEverySlotShownLeaveNoObjectBehind) {
  const int liveBefore = gdi::LiveObjectCount();
  const int releasesBefore = gdi::ReleasesWithObjectSelected();
  const int aBoxes[] = {IDC_A_1, IDC_A_2, IDC_A_3, IDC_A_4, IDC_A_5, IDC_A_6};
  const int bBoxes[] = {IDC_B_1, IDC_B_2, IDC_B_3, IDC_B_4, IDC_B_5, IDC_B_6};
  const int buttons[] = {IDC_SHOW_1, IDC_SHOW_2, IDC_SHOW_3, IDC_SHOW_4, IDC_SHOW_5, IDC_SHOW_6};
  for (int slot = 0; slot < 6; ++slot) {
    dialog.SetText(aBoxes[slot], slot % 2 ? "0,5" : "3");
    dialog.SetText(bBoxes[slot], slot % 3 ? "-1" : "2");
    dialog.Click(buttons[slot]);
  }
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(g_slots[slot].shown, 1) << "slot " << slot + 1;
  EXPECT_EQ(gdi::LiveObjectCount(), liveBefore);
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), releasesBefore);
}

}  // namespace
