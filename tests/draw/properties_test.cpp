// The properties panel on memory canvases: its frame hanging from the client's bottom edge, its
// lines compared with the same texts drawn at the places worked out by hand, which slot's panel is
// left visible, and the drawing objects it leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>

#include "app/slots.h"
#include "draw/draw.h"
#include "graph_pixels.h"
#include "panel_texts.h"

namespace {

class DrawPropertiesTest : public testing::Test {
 protected:
  void SetUp() override { ClearSlots(); }
  void TearDown() override { ClearSlots(); }

  // Draws the panel onto a fresh grey canvas of the dialog's client size, whose device context
  // holds a grey background colour: the panel must set its own white.
  const Canvas& Draw() {
    canvas_ = std::make_unique<Canvas>(kClient.right, kClient.bottom, kGrey);
    SetBkColor(canvas_->dc(), kGrey);
    DrawProperties(canvas_->dc(), kClient);
    return *canvas_;
  }

  std::unique_ptr<Canvas> canvas_;
};

TEST_F(DrawPropertiesTest, NoSlotShownDrawsNothingAtAll) {
  for (int slot = 1; slot <= 6; ++slot) {
    ShowSlot(slot, 2.0f, 1.0f, "1");
    g_slots[slot - 1].shown = 0;
  }
  EXPECT_EQ(Draw().Count(kGrey), kClient.right * kClient.bottom);
}

TEST_F(DrawPropertiesTest, FrameHangsFromTheBottomEdge) {
  ShowSlot(1, 2.0f, 0.0f, "0");
  const Canvas& canvas = Draw();
  struct Probe {
    int x;
    int y;
    COLORREF color;
  };
  for (Probe p : {Probe{100, 364, kBlack}, Probe{100, 476, kBlack}, Probe{5, 420, kBlack}, Probe{275, 420, kBlack},
                  Probe{100, 363, kGrey}, Probe{100, 477, kGrey}, Probe{4, 420, kGrey}, Probe{276, 420, kGrey},
                  Probe{5, 364, kGrey}, Probe{200, 460, kWhite}}) {
    EXPECT_EQ(canvas.Pixel(p.x, p.y), p.color) << "(" << p.x << ", " << p.y << ")";
  }
}

// Zero in any spelling, negative zero included, leaves out the sentence on the shift.
TEST_F(DrawPropertiesTest, NoShiftGivesThreeLines) {
  struct Case {
    const char* bText;
    float b;
  };
  for (Case c : {Case{"0", 0.0f}, Case{"-0", -0.0f}, Case{"0.0", 0.0f}, Case{"0/2", 0.0f}, Case{"+1", 0.0f},
                 Case{"1a", 0.0f}}) {
    SCOPED_TRACE(c.bText);
    ClearSlots();
    ShowSlot(1, 2.0f, c.b, c.bText);
    EXPECT_TRUE(PanelShows(PixelsOf(Draw()), {kAsymptote, kNoZeros, kIncreasing}));
  }
}

TEST_F(DrawPropertiesTest, BaseAboveOneIncreasesAndBelowOneDecreases) {
  struct Case {
    float a;
    PlacedText line;
  };
  for (const Case& c : {Case{15.0f, kIncreasing}, Case{1.0000001f, kIncreasing}, Case{0.5f, kDecreasing},
                        Case{0.01f, kDecreasing}}) {
    SCOPED_TRACE(testing::Message() << "a " << c.a);
    ClearSlots();
    ShowSlot(1, c.a, 0.0f, "0");
    EXPECT_TRUE(PanelShows(PixelsOf(Draw()), {kAsymptote, kNoZeros, c.line}));
  }
}

// The b box's text is quoted as the slot holds it; its sign picks the side.
TEST_F(DrawPropertiesTest, ShiftQuotesTheBTextAndPicksTheSide) {
  struct Case {
    const char* bText;
    float b;
    PlacedText amount;
    PlacedText side;
  };
  const Case cases[] = {
      {"1.5", 1.5f, {"  dezplazamiento horizontal de 1.5 unidades hacia", 7, 429, 12}, kToTheRight},
      {"-1/2", -0.5f, {"  dezplazamiento horizontal de -1/2 unidades hacia", 7, 429, 12}, kToTheLeft},
      {"-2", -2.0f, {"  dezplazamiento horizontal de -2 unidades hacia", 7, 429, 12}, kToTheLeft},
      {"-2.999999", -2.999999f, {"  dezplazamiento horizontal de -2.999999 unidades hacia", 7, 429, 12}, kToTheLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bText);
    ClearSlots();
    ShowSlot(1, 2.0f, c.b, c.bText);
    EXPECT_TRUE(PanelShows(PixelsOf(Draw()), {kAsymptote, kNoZeros, kIncreasing, kGraphOf, kGraphExponent, c.amount,
                                              c.side, kSideExponent}));
  }
}

// Each shown slot's panel is drawn over the one before, its frame filled white first.
TEST_F(DrawPropertiesTest, TheHighestShownSlotsPanelIsLeft) {
  ShowSlot(2, 2.0f, 1.0f, "1");
  ShowSlot(5, 0.5f, 0.0f, "0");
  EXPECT_TRUE(PanelShows(PixelsOf(Draw()), {kAsymptote, kNoZeros, kDecreasing}));
}

TEST_F(DrawPropertiesTest, PanelFollowsTheClientsLeftRightAndBottom) {
  ShowSlot(1, 2.0f, -1.0f, "-1");
  const Canvas& atOrigin = Draw();
  Canvas moved(301, 519, kGrey);
  DrawProperties(moved.dc(), RECT{10, 30, 291, 509});
  const PixelReader shiftedBack = [&moved](int x, int y) { return moved.Pixel(x + 10, y + 30); };
  EXPECT_TRUE(SameArea(shiftedBack, PixelsOf(atOrigin), atOrigin.rect()));
}

TEST_F(DrawPropertiesTest, LeavesNoDrawingObjectAliveOrSelected) {
  for (int slot = 1; slot <= 6; ++slot) ShowSlot(slot, 2.0f, -1.0f, "-1");
  Canvas canvas(kClient.right, kClient.bottom, kGrey);
  const HeldObjects before = ObjectsOf(canvas.dc());
  DrawProperties(canvas.dc(), kClient);
  EXPECT_EQ(ObjectsOf(canvas.dc()), before);
}



// The exponent "x-b" of the shift sentence is drawn 149 pixels into its line, over the five blanks
// after "g(x)=a": the label font must be wide enough that the text before the blanks reaches it
// (a pixel of the last letter's advance may lie under it) and the text after them starts beyond it.
TEST(PanelLayout, TheShiftSentencesExponentStandsOverItsBlanks) {
  Canvas canvas(300, 20);
  HFONT font = CreateLabelFont(12);
  HGDIOBJ previous = SelectObject(canvas.dc(), font);
  auto width = [&](const char* text) {
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc(), text, static_cast<int>(std::strlen(text)), &size);
    return static_cast<int>(size.cx);
  };
  const int exponentStart = 149;
  const int exponentEnd = exponentStart + width("x-b");
  EXPECT_GE(width("- La gr\xE1" "fica de la funci\xF3n g(x)=a"), exponentStart - 12);
  EXPECT_LE(width("- La gr\xE1" "fica de la funci\xF3n g(x)=a"), exponentStart + 1);
  EXPECT_GE(width("- La gr\xE1" "fica de la funci\xF3n g(x)=a     "), exponentEnd);
  SelectObject(canvas.dc(), previous);
  DeleteObject(font);
}

}  // namespace
