// The label font is the program's request and nothing else: at both heights the program uses, it
// has the metrics of a font made from the request's arguments written out.
#include <gtest/gtest.h>
#include <windows.h>

#include "draw/draw.h"
#include "support/canvas.h"
#include "support/literal_label_font.h"

namespace {

TEXTMETRICA MetricsOf(HDC dc, HFONT font) {
  TEXTMETRICA metrics{};
  HGDIOBJ kept = SelectObject(dc, font);
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, kept);
  DeleteObject(font);
  return metrics;
}

TEST(LabelFont, HasTheMetricsOfItsRequestWrittenOut) {
  Canvas canvas(4, 4);
  for (int height : {10, 12}) {
    SCOPED_TRACE(height);
    const TEXTMETRICA label = MetricsOf(canvas.dc(), CreateLabelFont(height));
    const TEXTMETRICA written = MetricsOf(canvas.dc(), CreateLiteralLabelFont(height));
    EXPECT_EQ(label.tmHeight, height);
    EXPECT_EQ(label.tmWeight, 400);
    EXPECT_EQ(label.tmAscent, written.tmAscent);
    EXPECT_EQ(label.tmDescent, written.tmDescent);
    EXPECT_EQ(label.tmAveCharWidth, written.tmAveCharWidth);
    EXPECT_EQ(label.tmMaxCharWidth, written.tmMaxCharWidth);
    EXPECT_EQ(label.tmItalic, written.tmItalic);
  }
}

}  // namespace
