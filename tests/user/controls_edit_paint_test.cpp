// How an edit box draws its line, on a memory canvas: the caret, the selection's colours, and
// which of them show with and without the focus.
#include "user/edit_paint.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/canvas.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A white canvas with the line's area at (10, 5) to (90, 35), and the default font's widths.
class EditPaint : public testing::Test {
 protected:
  EditPaint() : canvas_(100, 40, kWhite) {
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      SIZE size{};
      GetTextExtentPoint32A(canvas_.dc(), &c, 1, &size);
      widths_[byte] = size.cx;
    }
    GetTextMetricsA(canvas_.dc(), &metrics_);
  }

  void Paint(const user::EditBuffer& buffer, bool focused) {
    user::PaintEditText(canvas_.dc(), buffer, widths_, kArea, focused);
  }
  int TextTop() const { return kArea.top + (kArea.bottom - kArea.top - metrics_.tmHeight) / 2; }
  int Width(const char* text) const {
    SIZE size{};
    GetTextExtentPoint32A(canvas_.dc(), text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
  }
  int AreaOf(RECT r) const { return (r.right - r.left) * (r.bottom - r.top); }
  // Glyphs are smoothed, so text shows as pixels that differ from the colour behind them.
  int Differing(COLORREF background, RECT r) const { return AreaOf(r) - canvas_.Count(background, r); }
  RECT Column(int x) const { return RECT{x, kArea.top, x + 1, kArea.bottom}; }

  static constexpr RECT kArea{10, 5, 90, 35};
  Canvas canvas_;
  user::CharWidths widths_{};
  TEXTMETRICA metrics_{};
};

TEST_F(EditPaint, FocusedEmptyBoxShowsOnlyTheCaretAtTheLeftEdge) {
  user::EditBuffer buffer;
  Paint(buffer, true);
  ASSERT_GT(metrics_.tmHeight, 0);
  EXPECT_EQ(canvas_.Count(kBlack, Column(kArea.left)), metrics_.tmHeight);
  EXPECT_EQ(canvas_.Pixel(kArea.left, TextTop()), kBlack);
  EXPECT_EQ(canvas_.Pixel(kArea.left, TextTop() + metrics_.tmHeight - 1), kBlack);
  EXPECT_EQ(canvas_.Count(kWhite), 100 * 40 - metrics_.tmHeight);
}

TEST_F(EditPaint, CaretStandsAfterTheTextBeforeIt) {
  user::EditBuffer buffer;
  buffer.SetText("12345");
  buffer.Select(2, 2);
  Paint(buffer, true);
  const int caretX = kArea.left + Width("12");
  EXPECT_EQ(canvas_.Count(kBlack, RECT{caretX, TextTop(), caretX + 1, TextTop() + metrics_.tmHeight}),
            metrics_.tmHeight);
}

TEST_F(EditPaint, WithoutFocusNeitherCaretNorSelectionShows) {
  user::EditBuffer empty;
  Paint(empty, false);
  EXPECT_EQ(canvas_.Count(kWhite), 100 * 40);

  user::EditBuffer selected;
  selected.SetText("888");
  selected.SelectAll();
  Paint(selected, false);
  EXPECT_EQ(canvas_.Count(GetSysColor(COLOR_HIGHLIGHT)), 0);
  EXPECT_GT(Differing(kWhite, canvas_.rect()), 0);  // the text itself, on white
}

TEST_F(EditPaint, SelectionIsDrawnInTheHighlightColorsWithoutACaret) {
  user::EditBuffer buffer;
  buffer.SetText("8888");
  buffer.Select(1, 3);
  Paint(buffer, true);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const int left = kArea.left + Width("8");
  const int right = kArea.left + Width("888");
  const RECT cells{left, TextTop(), right, TextTop() + metrics_.tmHeight};
  const RECT before{kArea.left, TextTop(), left, TextTop() + metrics_.tmHeight};
  // The selected cells are highlight behind their glyphs; the rest stays text on white.
  EXPECT_GT(canvas_.Count(highlight, cells), AreaOf(cells) / 2);
  EXPECT_GT(Differing(highlight, cells), 0);
  EXPECT_GT(Differing(kWhite, before), 0);
  EXPECT_EQ(canvas_.Count(highlight, before), 0);
  EXPECT_EQ(canvas_.Count(highlight), canvas_.Count(highlight, cells));
}

}  // namespace
