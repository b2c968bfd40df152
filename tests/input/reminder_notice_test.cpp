// The reminder notice drawn on a memory canvas: the place of its framed white box for several
// client rectangles, its two lines of black text, and the drawing objects it leaves behind.
#include <gtest/gtest.h>

#include "gdi/diagnostics.h"
#include "input/entry.h"
#include "input/notice_pixels.h"
#include "support/canvas.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);  // the canvas before drawing

const char kAFirst[] = "Recuerde que debe introducir un valor de a ";
const char kASecond[] = "perteneciente a (0;15].";
const char kBFirst[] = "Recuerde que debe introducir un valor de b ";
const char kBSecond[] = "perteneciente a [-3;3].";

struct NoticePlace {
  RECT client;
  RECT frame;  // outermost pixels of the frame, half-open
};

// Worked out by hand: d = 0.6 W + top; the box spans trunc(d - 30) to trunc(d + 5) and columns
// left + 5 to left + 276, the last row and column left out.
const NoticePlace kPlaces[] = {
    {{0, 0, 281, 479}, {5, 138, 276, 173}},     // the dialog's client area: d = 168.6
    {{0, 0, 290, 470}, {5, 144, 276, 179}},     // d = 174
    {{0, 0, 291, 470}, {5, 144, 276, 179}},     // d = 174.6: the same pixels
    {{10, 20, 291, 479}, {15, 158, 286, 193}},  // W = 281 moved right and down
    {{0, 0, 200, 300}, {5, 90, 276, 125}},      // narrower: higher up, same size
};

void ExpectFrameAt(const Canvas& canvas, RECT frame) {
  for (int x = frame.left; x < frame.right; ++x) {
    ASSERT_EQ(canvas.Pixel(x, frame.top), kBlack) << "top edge, x " << x;
    ASSERT_EQ(canvas.Pixel(x, frame.bottom - 1), kBlack) << "bottom edge, x " << x;
    ASSERT_EQ(canvas.Pixel(x, frame.top - 1), kGrey) << "above the box, x " << x;
    ASSERT_EQ(canvas.Pixel(x, frame.bottom), kGrey) << "below the box, x " << x;
  }
  for (int y = frame.top; y < frame.bottom; ++y) {
    ASSERT_EQ(canvas.Pixel(frame.left, y), kBlack) << "left edge, y " << y;
    ASSERT_EQ(canvas.Pixel(frame.right - 1, y), kBlack) << "right edge, y " << y;
    ASSERT_EQ(canvas.Pixel(frame.left - 1, y), kGrey) << "left of the box, y " << y;
    ASSERT_EQ(canvas.Pixel(frame.right, y), kGrey) << "right of the box, y " << y;
  }
}

TEST(ReminderNotice, BoxIs271By35AndHangsFromTheWidth) {
  for (const NoticePlace& place : kPlaces) {
    SCOPED_TRACE(testing::Message() << "client (" << place.client.left << ", " << place.client.top << ", "
                                    << place.client.right << ", " << place.client.bottom << ")");
    Canvas canvas(320, 480, kGrey);
    DrawReminderNotice(canvas.dc(), place.client, kAFirst, kASecond);
    ExpectFrameAt(canvas, place.frame);
  }
}

class NoticeOnDialogWidth : public ::testing::Test {
 protected:
  Canvas canvas{281, 479, kGrey};
  RECT inside{6, 139, 275, 172};
  COLORREF At(int x, int y) const { return canvas.Pixel(x, y); }
  RECT Ink(RECT area) const {
    return InkBounds([this](int x, int y) { return At(x, y); }, area);
  }
};

TEST_F(NoticeOnDialogWidth, TwoLinesOfBlackTextOnWhite) {
  DrawReminderNotice(canvas.dc(), canvas.rect(), kAFirst, kASecond);
  // Inside the frame there is only the white of the box and the grey levels of black glyphs.
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      const COLORREF c = At(x, y);
      ASSERT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(canvas.Count(kWhite, inside), 269 * 33 / 2);
  // The first line's cells start at (8, 141) and are 12 rows high; the second's at (8, 153).
  const RECT first = Ink({6, 139, 275, 153});
  const RECT second = Ink({6, 153, 275, 172});
  EXPECT_GE(first.left, 8);
  EXPECT_LE(first.left, 10);
  EXPECT_GE(first.top, 141);
  EXPECT_LE(first.bottom, 153);
  EXPECT_GE(second.left, 8);
  EXPECT_LE(second.left, 10);
  EXPECT_GE(second.top, 153);
  EXPECT_LE(second.bottom, 165);
  // 43 characters of about 4 pixels run far past the 23 of the second line.
  EXPECT_GT(first.right, 150);
  EXPECT_GT(second.right, 70);
  EXPECT_GT(first.right, second.right + 50);
  // Between the text and the frame the box stays white: the margins of the text cells.
  EXPECT_EQ(canvas.Count(kWhite, {6, 139, 275, 141}), 2 * 269);
  EXPECT_EQ(canvas.Count(kWhite, {6, 165, 275, 172}), 7 * 269);
  EXPECT_EQ(canvas.Count(kWhite, {6, 139, 8, 172}), 2 * 33);
}

TEST_F(NoticeOnDialogWidth, BNoticeCoversAnANoticeEntirely) {
  Canvas onlyB(281, 479, kGrey);
  DrawReminderNotice(onlyB.dc(), onlyB.rect(), kBFirst, kBSecond);
  DrawReminderNotice(canvas.dc(), canvas.rect(), kAFirst, kASecond);
  int differing = 0;
  for (int y = 0; y < 479; ++y) {
    for (int x = 0; x < 281; ++x) differing += At(x, y) != onlyB.Pixel(x, y);
  }
  EXPECT_GT(differing, 0) << "the a and b notices must read differently";

  DrawReminderNotice(canvas.dc(), canvas.rect(), kBFirst, kBSecond);
  for (int y = 0; y < 479; ++y) {
    for (int x = 0; x < 281; ++x) ASSERT_EQ(At(x, y), onlyB.Pixel(x, y)) << "(" << x << ", " << y << ")";
  }
}

TEST_F(NoticeOnDialogWidth, LeavesNoObjectOfItsOwnBehind) {
  const HGDIOBJ fontBefore = GetCurrentObject(canvas.dc(), OBJ_FONT);
  const HGDIOBJ penBefore = GetCurrentObject(canvas.dc(), OBJ_PEN);
  const HGDIOBJ brushBefore = GetCurrentObject(canvas.dc(), OBJ_BRUSH);
  const int liveBefore = gdi::LiveObjectCount();
  DrawReminderNotice(canvas.dc(), canvas.rect(), kAFirst, kASecond);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), fontBefore);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), penBefore);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), brushBefore);
  EXPECT_EQ(gdi::LiveObjectCount(), liveBefore);
}

}  // namespace
