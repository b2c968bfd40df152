// TextOutA and the fonts behind it: cells painted in the background colour, glyphs in the text
// colour, Windows-1252 accents drawn as such, measurements that agree with what is painted, glyphs
// rendered once, and a dialog font under which every label of the dialog fits its box.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "gdi/font_cache.h"
#include "support/canvas.h"

namespace {

constexpr COLORREF kGround = RGB(0x20, 0x80, 0x20);  // no mix of black and white is this green
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

HFONT DialogFont() {
  return CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

HFONT LabelFont(int height, DWORD quality = DEFAULT_QUALITY) {
  return CreateFontA(height, 4, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                     FF_ROMAN | VARIABLE_PITCH, "MS Sans Serif");
}

// Selects a font into a DC for one scope and deletes it afterwards, as the program does.
class ScopedFont {
 public:
  ScopedFont(HDC dc, HFONT font) : dc_(dc), font_(font), kept_(SelectObject(dc, font)) {}
  ~ScopedFont() {
    SelectObject(dc_, kept_);
    DeleteObject(font_);
  }
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ kept_;
};

SIZE Extent(HDC dc, const char* text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  return size;
}

// The smallest rectangle holding every pixel that is not `ground`.
RECT Touched(const Canvas& canvas, COLORREF ground) {
  RECT r{canvas.width(), canvas.height(), 0, 0};
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.Pixel(x, y) == ground) continue;
      r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
               std::max<LONG>(r.bottom, y + 1)};
    }
  }
  return r;
}

TEST(TextOut, OpaqueTextPaintsItsCellsAndInkInside) {
  Canvas canvas(120, 30, kGround);
  ScopedFont font(canvas.dc(), LabelFont(12));
  SetBkColor(canvas.dc(), kWhite);
  TextOutA(canvas.dc(), 7, 9, "g(x)=a", 6);
  const SIZE size = Extent(canvas.dc(), "g(x)=a");
  EXPECT_EQ(size.cy, 12);
  const RECT cells{7, 9, 7 + size.cx, 9 + size.cy};
  const RECT touched = Touched(canvas, kGround);
  EXPECT_EQ(touched.left, cells.left);
  EXPECT_EQ(touched.top, cells.top);
  EXPECT_EQ(touched.right, cells.right);
  EXPECT_EQ(touched.bottom, cells.bottom);
  EXPECT_EQ(canvas.Count(kGround, cells), 0) << "every pixel of the cells is painted";
  EXPECT_GT(canvas.Count(kWhite, cells), size.cx * size.cy / 2);
  EXPECT_GT(canvas.Count(kBlack, cells), 5) << "full coverage keeps the pure text color";
}

TEST(TextOut, TransparentTextPaintsTheGlyphsOnly) {
  Canvas canvas(120, 30, kGround);
  ScopedFont font(canvas.dc(), LabelFont(12));
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), RGB(255, 0, 0));
  TextOutA(canvas.dc(), 5, 5, "Hola", 4);
  EXPECT_EQ(canvas.Count(kWhite), 0);
  EXPECT_GT(canvas.Count(RGB(255, 0, 0)), 5);
  const SIZE size = Extent(canvas.dc(), "Hola");
  EXPECT_GT(canvas.Count(kGround, RECT{5, 5, 5 + size.cx, 5 + size.cy}), size.cx * size.cy / 2);
}

bool Between(BYTE value, BYTE a, BYTE b) { return value >= std::min(a, b) && value <= std::max(a, b); }

TEST(TextOut, GlyphEdgesMixEachChannelBetweenInkAndBackground) {
  const COLORREF ink = RGB(250, 10, 130);
  const COLORREF paper = RGB(40, 90, 250);
  for (const int mode : {TRANSPARENT, OPAQUE}) {
    const COLORREF under = mode == OPAQUE ? paper : kGround;
    Canvas canvas(120, 30, kGround);
    ScopedFont font(canvas.dc(), LabelFont(12));
    SetBkMode(canvas.dc(), mode);
    SetBkColor(canvas.dc(), paper);
    SetTextColor(canvas.dc(), ink);
    TextOutA(canvas.dc(), 3, 3, "Recuerde que debe", 17);
    const SIZE size = Extent(canvas.dc(), "Recuerde que debe");
    int mixed = 0;
    for (int y = 3; y < 3 + size.cy; ++y) {
      for (int x = 3; x < 3 + size.cx; ++x) {
        const COLORREF p = canvas.Pixel(x, y);
        ASSERT_TRUE(Between(GetRValue(p), GetRValue(ink), GetRValue(under)) &&
                    Between(GetGValue(p), GetGValue(ink), GetGValue(under)) &&
                    Between(GetBValue(p), GetBValue(ink), GetBValue(under)))
            << "mode " << mode << " at " << x << "," << y;
        mixed += p != ink && p != under;
      }
    }
    EXPECT_GT(mixed, 0) << "antialiased edges";
    EXPECT_GT(canvas.Count(ink), 0);
  }
}

// Glyph edges over the text's own background come from mixes kept for the last few pairs of
// colours; over any other colour they are mixed afresh. A glyph drawn in one pair after others
// shows the same edges both ways.
TEST(TextOut, GlyphEdgesAreTheSameWhicheverColoursWereDrawnBefore) {
  constexpr COLORREF kFace = RGB(212, 208, 200);
  constexpr COLORREF kBlue = RGB(0, 0, 200);
  // More pairs than are kept, and pairs that share their ink or their background with others.
  const COLORREF pairs[][2] = {{kBlack, kWhite}, {RGB(250, 10, 130), RGB(40, 90, 250)},
                               {kWhite, kBlue},  {kWhite, kBlack},
                               {kBlue, kFace},   {RGB(90, 200, 20), kWhite},
                               {kBlack, kFace}};
  for (int round = 0; round < 2; ++round) {
    for (const auto& [ink, paper] : pairs) {
      Canvas kept(120, 20, paper);    // mixed over the background it is drawn on
      Canvas afresh(120, 20, paper);  // over a colour that is not the DC's background
      for (Canvas* canvas : {&kept, &afresh}) {
        ScopedFont font(canvas->dc(), LabelFont(12));
        SetBkMode(canvas->dc(), TRANSPARENT);
        SetBkColor(canvas->dc(), canvas == &kept ? paper : paper ^ 0x010101u);
        SetTextColor(canvas->dc(), ink);
        TextOutA(canvas->dc(), 3, 3, "e", 1);  // one glyph, one blend
      }
      int differing = 0;
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 120; ++x) differing += kept.Pixel(x, y) != afresh.Pixel(x, y);
      }
      EXPECT_EQ(differing, 0) << "round " << round << ", ink " << std::hex << ink << " on " << paper;
      EXPECT_GT(kept.Count(ink), 0);
    }
  }
}

TEST(TextOut, MonochromeQualityPaintsOnlyInkAndBackground) {
  Canvas canvas(120, 30, kGround);
  ScopedFont font(canvas.dc(), LabelFont(12, NONANTIALIASED_QUALITY));
  SetBkColor(canvas.dc(), kWhite);
  TextOutA(canvas.dc(), 2, 2, "asintota", 8);
  const int painted = canvas.width() * canvas.height() - canvas.Count(kGround);
  EXPECT_GT(canvas.Count(kBlack), 10);
  EXPECT_EQ(canvas.Count(kBlack) + canvas.Count(kWhite), painted);
}

TEST(TextOut, EmptyTextAndBadArgumentsDrawNothing) {
  Canvas canvas(40, 20, kGround);
  EXPECT_TRUE(TextOutA(canvas.dc(), 2, 2, "", 0));
  EXPECT_FALSE(TextOutA(canvas.dc(), 2, 2, "abc", -1));
  EXPECT_FALSE(TextOutA(canvas.dc(), 2, 2, nullptr, 3));
  EXPECT_FALSE(TextOutA(nullptr, 2, 2, "abc", 3));
  EXPECT_EQ(canvas.Count(kGround), 40 * 20);
}

// ExtTextOutA with ETO_OPAQUE shows what filling its rectangle with the background colour and then
// drawing the text shows: around the text, under it, and where glyphs reach outside their cells,
// the first time a text is drawn and once it is kept.
struct OpaqueRectCase {
  const char* name;
  const char* text;
  int height;
  RECT rect;
  int mode;
};

TEST(ExtTextOut, OpaqueRectangleIsFilledAsIfBeforeTheText) {
  const OpaqueRectCase cases[] = {
      {"all around the text", "pertenece", 13, {2, 2, 100, 30}, OPAQUE},
      {"inside the cells", "perteneciente", 13, {14, 10, 30, 14}, OPAQUE},
      {"across the cells' corner", "unidades", 13, {30, 12, 90, 34}, OPAQUE},
      {"under glyphs that reach outside", "jpgy", 8, {0, 0, 60, 30}, OPAQUE},
      {"under transparent text", "izquierda", 13, {2, 2, 100, 30}, TRANSPARENT},
  };
  for (const OpaqueRectCase& test : cases) {
    for (int time = 1; time <= 3; ++time) {
      Canvas drawn(120, 40, kGround);
      Canvas reference(120, 40, kGround);
      for (Canvas* canvas : {&drawn, &reference}) {
        ScopedFont font(canvas->dc(), LabelFont(test.height));
        SetBkMode(canvas->dc(), test.mode);
        SetBkColor(canvas->dc(), RGB(212, 208, 200));
        const auto length = static_cast<int>(std::strlen(test.text));
        if (canvas == &drawn) {
          EXPECT_TRUE(ExtTextOutA(canvas->dc(), 10, 8, ETO_OPAQUE, &test.rect, test.text, length, nullptr));
        } else {
          HBRUSH face = CreateSolidBrush(RGB(212, 208, 200));
          FillRect(canvas->dc(), &test.rect, face);
          DeleteObject(face);
          TextOutA(canvas->dc(), 10, 8, test.text, length);
        }
      }
      int differing = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) differing += drawn.Pixel(x, y) != reference.Pixel(x, y);
      }
      EXPECT_EQ(differing, 0) << test.name << ", drawn " << time << " times";
      EXPECT_GT(drawn.Count(kBlack), 0) << test.name;
    }
  }
}

TEST(ExtTextOut, WithoutTheOptionIsTextOutAndRefusesWhatItDoesNotDraw) {
  Canvas canvas(60, 20, kGround);
  ScopedFont font(canvas.dc(), LabelFont(12));
  const RECT rect{0, 0, 60, 20};
  const INT spacing[] = {5, 5, 5, 5};
  constexpr UINT kClipped = 0x0004;  // ETO_CLIPPED
  EXPECT_FALSE(ExtTextOutA(canvas.dc(), 2, 2, ETO_OPAQUE | kClipped, &rect, "hola", 4, nullptr));
  EXPECT_FALSE(ExtTextOutA(canvas.dc(), 2, 2, ETO_OPAQUE, &rect, "hola", 4, spacing));
  EXPECT_FALSE(ExtTextOutA(canvas.dc(), 2, 2, ETO_OPAQUE, &rect, nullptr, 4, nullptr));
  EXPECT_FALSE(ExtTextOutA(nullptr, 2, 2, ETO_OPAQUE, &rect, "hola", 4, nullptr));
  EXPECT_EQ(canvas.Count(kGround), 60 * 20);
  EXPECT_TRUE(ExtTextOutA(canvas.dc(), 2, 2, 0, &rect, "hola", 4, nullptr));
  const SIZE size = Extent(canvas.dc(), "hola");
  const RECT touched = Touched(canvas, kGround);
  EXPECT_EQ(touched.left, 2);
  EXPECT_EQ(touched.top, 2);
  EXPECT_EQ(touched.right, 2 + size.cx) << "only the cells";
  EXPECT_EQ(touched.bottom, 2 + size.cy);
}

// The ink of one character drawn alone at (2, 2), as a picture to compare.
std::vector<COLORREF> Ink(const char* character) {
  Canvas canvas(20, 20, kWhite);
  ScopedFont font(canvas.dc(), LabelFont(12));
  TextOutA(canvas.dc(), 2, 2, character, 1);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) pixels.push_back(canvas.Pixel(x, y));
  }
  return pixels;
}

int FirstInkedRow(const std::vector<COLORREF>& pixels) {
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != kWhite) return static_cast<int>(i / 20);
  }
  return 20;
}

TEST(TextOut, AccentedVowelsOfWindows1252AreTheirOwnGlyphs) {
  const struct {
    const char* plain;
    const char* accented;
    bool risesAbove;  // the dot of an i may reach as high as the accent that replaces it
  } pairs[] = {{"a", "\xE1", true}, {"i", "\xED", false}, {"o", "\xF3", true}};
  for (const auto& pair : pairs) {
    const std::vector<COLORREF> plain = Ink(pair.plain);
    const std::vector<COLORREF> accented = Ink(pair.accented);
    EXPECT_NE(plain, accented) << pair.plain;
    if (pair.risesAbove) {
      EXPECT_LT(FirstInkedRow(accented), FirstInkedRow(plain)) << "the accent stands above " << pair.plain;
    }
    EXPECT_NE(accented, Ink("?")) << "drawn as a character, not as a replacement";
  }
}

TEST(TextExtent, AgreesWithTheMetricsAndAddsUp) {
  Canvas canvas(10, 10, kGround);
  ScopedFont font(canvas.dc(), DialogFont());
  TEXTMETRICA metrics{};
  ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &metrics));
  EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
  EXPECT_EQ(Extent(canvas.dc(), "x").cy, metrics.tmHeight);
  EXPECT_EQ(Extent(canvas.dc(), "").cx, 0);
  const LONG apart = Extent(canvas.dc(), "mismo").cx + Extent(canvas.dc(), " bot\xF3n.").cx;
  EXPECT_LE(std::abs(Extent(canvas.dc(), "mismo bot\xF3n.").cx - apart), 1);
  EXPECT_GT(Extent(canvas.dc(), "mm").cx, Extent(canvas.dc(), "ii").cx);
}

TEST(Fonts, DialogFontIsThirteenPixelsHigh) {
  Canvas canvas(10, 10, kGround);
  ScopedFont font(canvas.dc(), DialogFont());
  TEXTMETRICA metrics{};
  GetTextMetricsA(canvas.dc(), &metrics);
  EXPECT_EQ(metrics.tmHeight, 13);
}

TEST(Fonts, PositiveHeightIsTheCellAndNegativeTheEm) {
  Canvas canvas(10, 10, kGround);
  for (const int height : {10, 12, 20}) {
    ScopedFont font(canvas.dc(), LabelFont(height));
    TEXTMETRICA metrics{};
    GetTextMetricsA(canvas.dc(), &metrics);
    EXPECT_EQ(metrics.tmHeight, height);
  }
  ScopedFont font(canvas.dc(), CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans"));
  TEXTMETRICA metrics{};
  GetTextMetricsA(canvas.dc(), &metrics);
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 20);
}

HFONT StandInFont(int height, int width) {
  return CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, FF_ROMAN | VARIABLE_PITCH, "MS Sans Serif");
}

// The faces that a stand-in replaces are raster faces, which cannot be drawn narrower than they
// were made: a width below the stand-in's own is left unhonoured, a wider one is honoured.
TEST(Fonts, AStandInIsDrawnNoNarrowerThanItsOwnWidth) {
  Canvas canvas(10, 10, kGround);
  const char* line = "- La funci\xF3n tiene as\xEDntota horizontal en y = 0.";
  const double count = static_cast<double>(std::strlen(line));
  auto perCharacter = [&](int height, int width) {
    ScopedFont font(canvas.dc(), StandInFont(height, width));
    return Extent(canvas.dc(), line).cx / count;
  };
  for (const int height : {10, 12}) {
    EXPECT_GT(perCharacter(height, 4), 3.5) << height;
    EXPECT_LT(perCharacter(height, 4), 5.0) << height;
    EXPECT_EQ(perCharacter(height, 1), perCharacter(height, 3)) << height;
    EXPECT_GT(perCharacter(height, 8), 7.0) << height;
  }
}

// Text is measured from advances read without rendering the glyphs; they are the advances that the
// rendered glyphs then draw with, for every byte, in faces installed and stood in for, at sizes and
// styles that no other test renders.
TEST(Fonts, AdvancesMeasuredBeforeRenderingAreTheAdvancesDrawn) {
  struct Request {
    const char* face;
    int height;
    int width;
    int weight;
    bool italic;
    bool monochrome;
  };
  const Request requests[] = {
      {"MS Sans Serif", 15, 0, FW_NORMAL, false, false}, {"MS Sans Serif", -9, 3, FW_NORMAL, false, false},
      {"MS Sans Serif", 17, 6, FW_BOLD, false, false},   {"MS Sans Serif", 21, 0, FW_NORMAL, true, false},
      {"MS Sans Serif", 11, 5, FW_NORMAL, false, true},  {"Liberation Sans", -15, 0, FW_NORMAL, false, false},
      {"DejaVu Sans", 19, 7, FW_BOLD, true, false},
  };
  for (const Request& request : requests) {
    gdi::FontRequest asked;
    asked.face = request.face;
    asked.height = request.height;
    asked.width = request.width;
    asked.weight = request.weight;
    asked.italic = request.italic;
    asked.monochrome = request.monochrome;
    gdi::FontInstance& font = gdi::ResolveFont(asked);
    const long rendered = gdi::RenderedGlyphCount();
    int measured[256];
    for (int byte = 0; byte < 256; ++byte) measured[byte] = gdi::AdvanceOf(font, static_cast<unsigned char>(byte));
    EXPECT_EQ(gdi::RenderedGlyphCount(), rendered) << "measuring rendered a glyph";
    int mismatches = 0;
    for (int byte = 0; byte < 256; ++byte) {
      mismatches += measured[byte] != gdi::GlyphOf(font, static_cast<unsigned char>(byte)).advance;
    }
    EXPECT_EQ(mismatches, 0) << request.face << " " << request.height << "x" << request.width;
    EXPECT_GT(measured['m'], measured['i']) << request.face << ": proportional advances were measured";
  }
}

TEST(Fonts, GlyphsAreRenderedOncePerFontSize) {
  Canvas canvas(200, 20, kGround);
  const char* text = "- La funci\xF3n es decreciente.";
  const int length = static_cast<int>(std::strlen(text));
  {
    ScopedFont font(canvas.dc(), LabelFont(12));
    TextOutA(canvas.dc(), 0, 0, text, length);
  }
  const long rendered = gdi::RenderedGlyphCount();
  for (int paint = 0; paint < 3; ++paint) {
    ScopedFont font(canvas.dc(), LabelFont(12));
    TextOutA(canvas.dc(), 0, 0, text, length);
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc(), text, length, &size);
  }
  EXPECT_EQ(gdi::RenderedGlyphCount(), rendered);
}

// The static texts of the dialog resource with their boxes' widths in dialog units.
struct Label {
  std::string text;
  int widthUnits;
};

std::vector<Label> DialogLabels() {
  const std::string source = __FILE__;
  std::ifstream script(source.substr(0, source.rfind("/tests/")) + "/res/grafexp.rc", std::ios::binary);
  const std::regex ltext(R"re(^\s*LTEXT\s+"([^"]*)",\s*-?\d+,\s*\d+,\s*\d+,\s*(\d+),\s*\d+)re");
  std::vector<Label> labels;
  std::string line;
  while (std::getline(script, line)) {
    std::smatch match;
    if (std::regex_search(line, match, ltext)) labels.push_back({match[1], std::stoi(match[2])});
  }
  return labels;
}

TEST(Fonts, EveryDialogLabelFitsItsBoxOnOneLine) {
  const std::vector<Label> labels = DialogLabels();
  ASSERT_GE(labels.size(), 5u);
  int instructionLines = 0;
  Canvas canvas(10, 10, kGround);
  ScopedFont font(canvas.dc(), DialogFont());
  for (const Label& label : labels) {
    const int boxPixels = label.widthUnits * 6 / 4;  // 6 pixels to 4 horizontal dialog units
    EXPECT_LE(Extent(canvas.dc(), label.text.c_str()).cx, boxPixels) << '"' << label.text << '"';
    instructionLines += label.text.size() > 40;
  }
  EXPECT_EQ(instructionLines, 4);  // and "mismo bot\xF3n." under them
  EXPECT_LE(Extent(canvas.dc(), "Introduzca un valor de a perteneciente a (0;15] - {1} y ").cx, 259);
  EXPECT_LE(Extent(canvas.dc(), "dibujada la exponencial. Para borrarla  haga click en").cx, 250);
}

}  // namespace
