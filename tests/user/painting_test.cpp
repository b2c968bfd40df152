// Invalidation and painting: a nested UpdateWindow paints before the caller goes on, a partial
// invalidation repaints only its part, invalidating the dialog reaches the controls under it, an
// unhandled WM_PAINT still validates and erases in the face colour, a control draws only
// inside its own rectangle, and never over a sibling created after it (the stacked entry boxes).
#include <gtest/gtest.h>

#include "recording_dialog.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"
#include "user/event_pump.h"

namespace {

constexpr COLORREF kFirst = RGB(200, 0, 0);
constexpr COLORREF kSecond = RGB(0, 0, 200);

// What the frame showed at (140, 100) when UpdateWindow returned inside the command handler.
COLORREF g_pixelAfterUpdate = CLR_INVALID;
int g_paintsAfterUpdate = -1;

// Repaints everything in kSecond while handling IDC_SHOW_1, as the program's buttons do.
INT_PTR CALLBACK RepaintingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_SHOW_1 && HIWORD(wParam) == BN_CLICKED) {
    recording::log().paintColor = kSecond;
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
    g_pixelAfterUpdate = user::FramePixel(dialog, 140, 100);
    g_paintsAfterUpdate = recording::log().paints;
    return 0;
  }
  return recording::Proc(dialog, message, wParam, lParam);
}

class PaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recording::Reset();
    recording::log().paintColor = kFirst;
  }
};

TEST_F(PaintingTest, FirstPaintDrawsTheWholeClientArea) {
  TestDialog dialog(recording::Proc);
  EXPECT_EQ(recording::log().paints, 1);
  EXPECT_EQ(recording::log().lastPaintRect.right, 281);
  EXPECT_EQ(recording::log().lastPaintRect.bottom, 479);
  EXPECT_EQ(dialog.Count(kFirst, RECT{0, 0, 281, 224}), 281 * 224);  // the band above the controls
}

TEST_F(PaintingTest, UpdateWindowPaintsBeforeTheCommandHandlerGoesOn) {
  TestDialog dialog(RepaintingProc);
  ASSERT_EQ(dialog.Pixel(140, 100), kFirst);
  dialog.Click(IDC_SHOW_1);
  EXPECT_EQ(g_pixelAfterUpdate, kSecond);
  EXPECT_EQ(g_paintsAfterUpdate, 2);
  EXPECT_EQ(recording::log().paints, 2);  // and nothing left for the loop to paint again
}

TEST_F(PaintingTest, PartialInvalidationRepaintsOnlyThatPart) {
  TestDialog dialog(recording::Proc);
  recording::log().paintColor = kSecond;
  const RECT part{20, 30, 60, 50};
  InvalidateRect(dialog.hwnd(), &part, FALSE);
  dialog.Paint();
  EXPECT_EQ(recording::log().lastPaintRect.left, 20);
  EXPECT_EQ(recording::log().lastPaintRect.top, 30);
  EXPECT_EQ(recording::log().lastPaintRect.right, 60);
  EXPECT_EQ(recording::log().lastPaintRect.bottom, 50);
  EXPECT_EQ(dialog.Count(kSecond, part), 40 * 20);
  EXPECT_EQ(dialog.Count(kSecond, RECT{0, 0, 281, 224}), 40 * 20);
  EXPECT_EQ(dialog.Pixel(19, 30), kFirst);
  EXPECT_EQ(dialog.Pixel(60, 49), kFirst);
  EXPECT_EQ(dialog.Pixel(20, 50), kFirst);
}

TEST_F(PaintingTest, InvalidatingTheDialogInvalidatesTheControlsUnderIt) {
  TestDialog dialog(recording::Proc);
  // IDC_A_1 lies at (54, 297)-(95, 317); the rectangle covers its left 6 columns and top 3 rows.
  const RECT overlapping{40, 280, 60, 300};
  InvalidateRect(dialog.hwnd(), &overlapping, TRUE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(dialog.Control(IDC_A_1), &update, FALSE));
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.right, 6);
  EXPECT_EQ(update.bottom, 3);
  EXPECT_FALSE(GetUpdateRect(dialog.Control(IDC_A_4), &update, FALSE));
  dialog.Paint();
  EXPECT_FALSE(GetUpdateRect(dialog.Control(IDC_A_1), &update, FALSE));
}

TEST_F(PaintingTest, InvalidatingAControlLeavesTheDialogAlone) {
  TestDialog dialog(recording::Proc);
  InvalidateRect(dialog.Control(IDC_B_3), nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(dialog.hwnd(), nullptr, FALSE));
  dialog.Paint();
  EXPECT_EQ(recording::log().paints, 1);
}

TEST_F(PaintingTest, UnhandledPaintValidatesAndErasesInTheFaceColor) {
  recording::log().paintHandled = false;
  TestDialog dialog(recording::Proc);
  EXPECT_EQ(recording::log().paints, 1);
  EXPECT_FALSE(GetUpdateRect(dialog.hwnd(), nullptr, FALSE));
  EXPECT_EQ(dialog.Pixel(140, 100), GetSysColor(COLOR_BTNFACE));
  dialog.Paint();
  dialog.Paint();
  EXPECT_EQ(recording::log().paints, 1);
}

TEST_F(PaintingTest, ValidateRectRemovesPartOfThePendingPaint) {
  TestDialog dialog(recording::Proc);
  const RECT whole{0, 0, 100, 100};
  const RECT left{0, 0, 50, 100};
  InvalidateRect(dialog.hwnd(), &whole, FALSE);
  ValidateRect(dialog.hwnd(), &left);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(dialog.hwnd(), &update, FALSE));
  EXPECT_EQ(update.left, 50);
  EXPECT_EQ(update.right, 100);
  ValidateRect(dialog.hwnd(), nullptr);
  EXPECT_FALSE(GetUpdateRect(dialog.hwnd(), &update, FALSE));
}

TEST_F(PaintingTest, AControlsDeviceContextIsClippedToItsRectangle) {
  TestDialog dialog(recording::Proc);
  const HWND button = dialog.Control(IDC_SHOW_1);  // (12, 299)-(27, 315)
  HDC dc = GetDC(button);
  HBRUSH brush = CreateSolidBrush(kSecond);
  const RECT huge{-100, -100, 500, 500};
  FillRect(dc, &huge, brush);
  DeleteObject(brush);
  EXPECT_EQ(ReleaseDC(button, dc), 1);
  EXPECT_EQ(dialog.Count(kSecond, RECT{0, 0, 281, 479}), 15 * 16);
  EXPECT_EQ(dialog.Count(kSecond, RECT{12, 299, 27, 315}), 15 * 16);
  EXPECT_EQ(ReleaseDC(button, dc), 0);  // already released
}

// Row 1's a box ends one dialog unit below where row 2's begins: the pixel row they share is row
// 2's top border, after the dialog's first paint, after row 1's box repaints alone (the focus
// comes to it) and after its menu closes over part of both, as the system shows it.
TEST_F(PaintingTest, TheLaterOfTwoOverlappingBoxesKeepsTheSharedRowWhateverRepaints) {
  TestDialog dialog(recording::Proc);
  const RECT upper = dialog.ControlRect(IDC_A_1);
  const RECT lower = dialog.ControlRect(IDC_A_2);
  ASSERT_GT(upper.bottom, lower.top) << "the boxes no longer overlap";
  const int shared = lower.top;
  auto sharedRowIsBorder = [&] {
    return dialog.Count(RGB(0, 0, 0), RECT{lower.left, shared, lower.right, shared + 1}) == lower.right - lower.left;
  };
  EXPECT_TRUE(sharedRowIsBorder()) << "after the first paint";
  dialog.Click(IDC_A_1);
  EXPECT_TRUE(sharedRowIsBorder()) << "after the upper box repainted alone";
  const POINT inside = dialog.ControlCentre(IDC_A_1);
  host::Event press = hostevents::Mouse(host::EventKind::MouseDown, inside, false);
  press.button = host::MouseButton::Right;
  dialog.Deliver(press);
  host::Event release = hostevents::Mouse(host::EventKind::MouseUp, inside, false);
  release.button = host::MouseButton::Right;
  dialog.Deliver(release);
  dialog.PressKey(VK_ESCAPE);
  EXPECT_TRUE(sharedRowIsBorder()) << "after the menu closed over both boxes";
}

TEST_F(PaintingTest, ExposedRepaintsEverythingAndMinimizedPaintsNothing) {
  TestDialog dialog(recording::Proc);
  host::Event event;
  event.kind = host::EventKind::Minimized;
  dialog.Deliver(event);
  InvalidateRect(dialog.hwnd(), nullptr, TRUE);
  dialog.Paint();
  EXPECT_EQ(recording::log().paints, 1);
  event.kind = host::EventKind::Restored;
  dialog.Deliver(event);
  EXPECT_EQ(recording::log().paints, 2);
  EXPECT_EQ(recording::log().lastPaintRect.right, 281);
  event.kind = host::EventKind::Exposed;
  dialog.Deliver(event);
  EXPECT_EQ(recording::log().paints, 3);
  EXPECT_EQ(recording::log().lastPaintRect.bottom, 479);
}

}  // namespace
