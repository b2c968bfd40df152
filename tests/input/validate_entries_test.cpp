// The validation step on the program's real edit boxes: what each entry does to its slot, which
// notice it draws, and that only shown slots are tested. The notice is drawn on a canvas of the
// dialog's width and compared with canvases that hold one notice alone, drawn by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/slots.h"
#include "input/entry.h"
#include "input/notice_pixels.h"
#include "res/resource.h"
#include "support/canvas.h"
#include "support_dialog/test_dialog.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);
const int kClientWidth = 281;
const int kClientHeight = 479;

// A dialog procedure whose paint is the validation step alone, so these tests see nothing else.
INT_PTR CALLBACK ValidationOnlyProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    RECT client;
    HDC hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &client);
    ValidateEntries(hwnd, client, hdc);
    EndPaint(hwnd, &ps);
  }
  return 0;
}

enum class Notice { None, A, B };

class ValidateEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(g_slots, 0, sizeof g_slots);
    ASSERT_NE(dialog.hwnd(), nullptr);
    DrawNoticeByHand(aNotice.dc(), "Recuerde que debe introducir un valor de a ", "perteneciente a (0;15].");
    DrawNoticeByHand(bNotice.dc(), "Recuerde que debe introducir un valor de b ", "perteneciente a [-3;3].");
  }
  void TearDown() override { std::memset(g_slots, 0, sizeof g_slots); }

  void SetEntries(int slot, const std::string& a, const std::string& b) {
    dialog.SetText(g_slotAIds[slot], a);
    dialog.SetText(g_slotBIds[slot], b);
  }
  void Validate() { Validate(canvas); }
  void Validate(Canvas& target) { ValidateEntries(dialog.hwnd(), target.rect(), target.dc()); }

  // Which single notice the canvas shows, pixel for pixel; fails the test if it is neither.
  Notice Shown() const { return Shown(canvas); }
  Notice Shown(const Canvas& target) const {
    if (SamePixels(target, untouched)) return Notice::None;
    if (SamePixels(target, aNotice)) return Notice::A;
    if (SamePixels(target, bNotice)) return Notice::B;
    ADD_FAILURE() << "the canvas holds neither no notice nor exactly one notice";
    return Notice::None;
  }

  static bool SamePixels(const Canvas& left, const Canvas& right) {
    for (int y = 0; y < left.height(); ++y) {
      for (int x = 0; x < left.width(); ++x) {
        if (left.Pixel(x, y) != right.Pixel(x, y)) return false;
      }
    }
    return true;
  }

  TestDialog dialog{ValidationOnlyProc};
  Canvas canvas{kClientWidth, kClientHeight, kGrey};
  Canvas untouched{kClientWidth, kClientHeight, kGrey};
  Canvas aNotice{kClientWidth, kClientHeight, kGrey};
  Canvas bNotice{kClientWidth, kClientHeight, kGrey};
};

struct RangeCase {
  const char* a;
  const char* b;
  bool stays;     // whether the shown slot is still shown afterwards
  Notice notice;  // the notice left on the canvas
};

const RangeCase kRangeCases[] = {
    {"15", "0", true, Notice::None},
    {"15.000001", "0", false, Notice::A},  // above 15 in single precision
    {"0", "0", false, Notice::A},
    {"-2", "0", false, Notice::A},
    {"", "0", false, Notice::A},
    {"1", "0", false, Notice::A},
    {"1,0", "0", false, Notice::A},
    {"2/2", "0", false, Notice::A},
    {"1.0000001", "0", true, Notice::None},   // not exactly 1 in single precision
    {"1.00000001", "0", false, Notice::A},    // read as its first nine characters, 1.0000000
    {"0.5", "0", true, Notice::None},
    {"1/2", "0", true, Notice::None},
    {"x", "0", false, Notice::A},             // reads as 0
    {"1/0", "0", false, Notice::A},           // NaN
    {"2", "3", true, Notice::None},
    {"2", "-3", true, Notice::None},
    {"2", "3.000001", false, Notice::B},
    {"2", "-3.000001", false, Notice::B},
    {"2", "3.0000001", true, Notice::None},   // exactly 3 in single precision
    {"2", "", false, Notice::B},              // empty, although it would read as 0
    {"2", "x", true, Notice::None},           // not empty, reads as 0
    {"2", "1x", true, Notice::None},
    {"2", "-", true, Notice::None},
    {"2", "1/0", false, Notice::B},
    {"0", "", false, Notice::B},              // both fail: the b notice lies over the a notice
    {"1/0", "1/0", false, Notice::B},
};

TEST_F(ValidateEntriesTest, AcceptsOnlyEntriesInRange) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(std::string("a \"") + c.a + "\", b \"" + c.b + "\"");
    Canvas paint(kClientWidth, kClientHeight, kGrey);
    SetEntries(0, c.a, c.b);
    g_slots[0].shown = 1;
    Validate(paint);
    EXPECT_EQ(g_slots[0].shown, c.stays ? 1 : 0);
    EXPECT_EQ(Shown(paint), c.notice);
  }
}

TEST_F(ValidateEntriesTest, StoresTheNineCharacterTextsAndTheirSinglePrecisionValues) {
  SetEntries(0, "1.00000001", "1,5");
  SetEntries(1, "0.1", "x");
  SetEntries(2, "1/3", "-1/2");
  Validate();
  EXPECT_STREQ(g_slots[0].aText, "1.0000000");
  EXPECT_EQ(g_slots[0].a, 1.0f);
  EXPECT_STREQ(g_slots[0].bText, "1.5");  // the comma became a point in the slot
  EXPECT_EQ(dialog.Text(g_slotBIds[0]), "1,5");  // but not in the box
  EXPECT_EQ(g_slots[0].b, 1.5f);
  EXPECT_EQ(g_slots[1].a, 0.1f);
  EXPECT_EQ(g_slots[1].b, 0.0f);
  EXPECT_EQ(g_slots[2].a, static_cast<float>(1.0 / 3.0));
  EXPECT_EQ(g_slots[2].b, -0.5f);
  EXPECT_EQ(g_slots[0].aText[ENTRY_FIELD_SIZE - 1], '\0');
}

TEST_F(ValidateEntriesTest, ReadsEachBoxIntoItsOwnSlot) {
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    SetEntries(slot, std::to_string(slot + 2), "-" + std::to_string(slot + 1) + "/4");
  }
  Validate();
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    SCOPED_TRACE(testing::Message() << "slot " << slot + 1);
    EXPECT_EQ(g_slots[slot].a, static_cast<float>(slot + 2));
    EXPECT_EQ(g_slots[slot].b, -(slot + 1) / 4.0f);
  }
}

TEST_F(ValidateEntriesTest, AShorterEntryLeavesNothingOfTheLongerOne) {
  SetEntries(0, "12/5", "1/2");
  Validate();
  EXPECT_EQ(g_slots[0].a, 2.4f);
  SetEntries(0, "3", "1");
  Validate();
  EXPECT_EQ(g_slots[0].a, 3.0f);
  EXPECT_EQ(g_slots[0].b, 1.0f);
}

TEST_F(ValidateEntriesTest, HiddenSlotsAreRefreshedButNeitherTestedNorReported) {
  SetEntries(2, "0", "1/0");
  g_slots[2].a = 5.0f;
  Validate();
  EXPECT_EQ(g_slots[2].shown, 0);
  EXPECT_EQ(g_slots[2].a, 0.0f);
  EXPECT_TRUE(std::isnan(g_slots[2].b));
  EXPECT_EQ(Shown(), Notice::None);
}

TEST_F(ValidateEntriesTest, OnlyTheLastFailureInSlotOrderStaysVisible) {
  SetEntries(1, "2", "9");   // slot 2: bad b
  SetEntries(3, "2", "1");   // slot 4: good, stays shown
  SetEntries(4, "20", "1");  // slot 5: bad a, after slot 2's failure
  g_slots[1].shown = g_slots[3].shown = g_slots[4].shown = 1;
  Validate();
  EXPECT_EQ(g_slots[1].shown, 0);
  EXPECT_EQ(g_slots[3].shown, 1);
  EXPECT_EQ(g_slots[4].shown, 0);
  EXPECT_EQ(Shown(), Notice::A);
}

TEST_F(ValidateEntriesTest, NoticeLiesOnTheDialogsOwnClientArea) {
  SetEntries(0, "0", "1");
  g_slots[0].shown = 1;
  InvalidateRect(dialog.hwnd(), nullptr, TRUE);
  dialog.Paint();
  ASSERT_EQ(g_slots[0].shown, 0);
  RECT client;
  GetClientRect(dialog.hwnd(), &client);
  ASSERT_EQ(client.right - client.left, kClientWidth);
  // The frame from (5, 138) to (276, 173), the last row and column left out.
  for (int x = 5; x <= 275; ++x) {
    ASSERT_EQ(dialog.Pixel(x, 138), kBlack) << x;
    ASSERT_EQ(dialog.Pixel(x, 172), kBlack) << x;
    ASSERT_NE(dialog.Pixel(x, 173), kBlack) << x;
  }
  for (int y = 138; y <= 172; ++y) {
    ASSERT_EQ(dialog.Pixel(5, y), kBlack) << y;
    ASSERT_EQ(dialog.Pixel(275, y), kBlack) << y;
    ASSERT_NE(dialog.Pixel(276, y), kBlack) << y;
  }
  EXPECT_EQ(dialog.Count(kWhite, {6, 139, 275, 141}), 2 * 269);
  auto pixel = [this](int x, int y) { return dialog.Pixel(x, y); };
  const RECT first = InkBounds(pixel, {6, 139, 275, 153});
  const RECT second = InkBounds(pixel, {6, 153, 275, 172});
  EXPECT_GE(first.left, 8);
  EXPECT_GE(first.top, 141);
  EXPECT_GE(second.left, 8);
  EXPECT_GE(second.top, 153);
  EXPECT_GT(first.right, second.right);
}

}  // namespace
