// The generated glyph table against the FreeType path it was made from: every tabled font has the
// same metrics, face and glyphs, byte for byte, as the font cache renders; every font that the
// program's sources create is in the table; and a request that is not tabled is drawn with the
// nearest entry of its face.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "gdi/font_cache.h"
#include "gdi/font_table.h"
#include "gdi/object_table.h"
#include "support_dialog/test_dialog.h"

namespace {

using gdi::glyph_table::TabledFont;

// The table keeps boldness as a flag, so the request carries one of two weights, 700 for bold and
// 400 otherwise. The other fields go over unchanged, which makes the cache render the very font
// the entry stands for.
gdi::FontRequest RequestFor(const TabledFont& font) {
  gdi::FontRequest request;
  request.face = font.face;
  request.height = font.height;
  request.width = font.width;
  request.weight = font.bold ? FW_BOLD : FW_NORMAL;
  request.italic = font.italic;
  request.monochrome = font.monochrome;
  return request;
}

std::string Describe(const gdi::FontRequest& request) {
  return "\"" + request.face + "\" " + std::to_string(request.height) + "/" + std::to_string(request.width);
}

TEST(GlyphTable, EveryTabledFontHasTheFreeTypePathsMetricsFaceAndGlyphs) {
  // With an empty table the loop below would pass without comparing a single glyph.
  ASSERT_FALSE(gdi::glyph_table::TabledFonts().empty());
  for (const TabledFont& tabled : gdi::glyph_table::TabledFonts()) {
    const gdi::FontRequest request = RequestFor(tabled);
    SCOPED_TRACE(Describe(request));
    gdi::FontInstance& rendered = gdi::ResolveFont(request);
    const gdi::FontMetrics& m = gdi::MetricsOf(rendered);
    EXPECT_EQ(tabled.family, gdi::FamilyOf(rendered));
    EXPECT_EQ(tabled.metrics.ascent, m.ascent);
    EXPECT_EQ(tabled.metrics.descent, m.descent);
    EXPECT_EQ(tabled.metrics.internalLeading, m.internalLeading);
    EXPECT_EQ(tabled.metrics.averageWidth, m.averageWidth);
    EXPECT_EQ(tabled.metrics.maxWidth, m.maxWidth);
    EXPECT_EQ(tabled.metrics.weight, m.weight);
    EXPECT_EQ(tabled.metrics.italic, m.italic);
    int differing = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
      const gdi::Glyph& expected = gdi::GlyphOf(rendered, static_cast<unsigned char>(byte));
      const gdi::Glyph table = gdi::glyph_table::GlyphFromTable(tabled, static_cast<unsigned char>(byte));
      const bool same = table.advance == expected.advance && table.left == expected.left && table.top == expected.top &&
                        table.width == expected.width && table.height == expected.height &&
                        table.coverage == expected.coverage;
      // The count goes up on a mismatch alone, and its value before the increment is 0 just for
      // the first one. A font with 200 wrong glyphs thus gives one message with a byte to start
      // from, and the total after the loop.
      if (!same && differing++ == 0) ADD_FAILURE() << "the first glyph that differs is byte " << byte;
    }
    EXPECT_EQ(differing, 0) << "glyphs that differ";
  }
}

// Every height at which the program's sources call CreateLabelFont, and the files that call
// CreateFontA themselves.
struct ProgramFontCalls {
  std::set<int> labelHeights;
  std::set<std::string> createFontFiles;
};

// Searches the text of the files directly inside three folders, without their subfolders. A height
// is found only when it is written as plain digits between the parentheses: CreateLabelFont(13)
// gives 13, while a declaration with a named parameter gives nothing.
ProgramFontCalls ScanProgramSources() {
  ProgramFontCalls calls;
  const std::regex labelFont(R"(CreateLabelFont\((\d+)\))");
  for (const char* folder : {"app", "input", "draw"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GRAFEXP_SOURCE_DIR) / folder)) {
      std::ifstream in(entry.path());
      // The extra parentheses keep this from being parsed as the declaration of a function named
      // text.
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator it(text.begin(), text.end(), labelFont), end; it != end; ++it) {
        calls.labelHeights.insert(std::stoi((*it)[1]));
      }
      if (text.find("CreateFontA(") != std::string::npos) {
        calls.createFontFiles.insert(std::string(folder) + "/" + entry.path().filename().string());
      }
    }
  }
  return calls;
}

// Asks for an exact entry, since the nearest-entry lookup would find a substitute and hide a
// missing font. A handle that is not found as a font counts as not tabled.
bool Tabled(HGDIOBJ font) {
  const gdi::ObjectSlot* slot = gdi::FindObject(font, gdi::ObjectKind::Font);
  if (!slot) return false;
  for (const TabledFont& tabled : gdi::glyph_table::TabledFonts()) {
    if (gdi::glyph_table::IsExactly(tabled, slot->font)) return true;
  }
  return false;
}

// Handles no message itself, so the font read from the dialog below owes nothing to the program's
// own procedure.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(GlyphTable, HoldsEveryFontTheProgramAndTheLayerCreate) {
  const ProgramFontCalls calls = ScanProgramSources();
  EXPECT_EQ(calls.createFontFiles, std::set<std::string>{"draw/label_font.cpp"})
      << "only CreateLabelFont makes fonts; a new CreateFontA call needs its font in the glyph table";
  EXPECT_FALSE(calls.labelHeights.empty());
  for (int height : calls.labelHeights) {
    HFONT font = CreateLabelFont(height);
    EXPECT_TRUE(Tabled(font)) << "label font of height " << height;
    DeleteObject(font);
  }
  TestDialog dialog(QuietDialogProc);
  ASSERT_NE(dialog.hwnd(), nullptr);
  EXPECT_TRUE(Tabled(reinterpret_cast<HGDIOBJ>(SendMessageA(dialog.hwnd(), WM_GETFONT, 0, 0)))) << "dialog font";
  EXPECT_TRUE(Tabled(GetStockObject(SYSTEM_FONT))) << "the font of a new device context";
  EXPECT_TRUE(Tabled(GetStockObject(DEFAULT_GUI_FONT)));
}

// A small table: one face at four sizes, one of them also bold, and another face.
TabledFont Entry(const char* face, int height, int width, int cell, bool bold = false) {
  TabledFont font{face, height, width, bold, false, false, {}, "Stand-in", nullptr, nullptr};
  // Ascent and descent add up to the cell height: 13 gives 11 and 2.
  font.metrics.ascent = cell - 2;
  font.metrics.descent = 2;
  return font;
}

// The cases below name entries by their position here, so inserting or reordering entries means
// changing their indexes too. The height -11 asks for an em height, and its cell is 13.
const TabledFont kSmallTable[] = {
    Entry("ms sans serif", 12, 4, 12),        Entry("ms sans serif", 10, 4, 10),
    Entry("ms sans serif", -11, 0, 13),       Entry("ms sans serif", -11, 0, 13, true),
    Entry("system", 16, 0, 16),               Entry("ms sans serif", 12, 0, 12),
};

struct NearestCase {
  const char* name;
  const char* face;
  int height;
  int width;
  int weight;
  int expectedIndex;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NearestCase.
void PrintTo(const NearestCase& c, std::ostream* out) {
  *out << c.name << " (\"" << c.face << "\" " << c.height << "/" << c.width << ", weight " << c.weight << ")";
}

class NearestTabledFont : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestTabledFont, PicksOfItsFace) {
  const NearestCase& c = GetParam();
  gdi::FontRequest request;
  request.face = c.face;
  request.height = c.height;
  request.width = c.width;
  request.weight = c.weight;
  // Compares addresses, so the result must point into the table passed in, not at an equal copy.
  EXPECT_EQ(gdi::glyph_table::NearestTabledFont(request, kSmallTable), &kSmallTable[c.expectedIndex]);
}

// The cases fix the order of the criteria: face, then cell height, then width, then style. Height
// 11 lies one from both 10 and 12, and the larger wins. Height 13 with width 4 takes the cell of
// 13 although its width is 0. Height 12 with width 1 takes width 0, one away, over width 4, three
// away. Height 40 stays with its face at 13 although the other face has 16, while Arial at 15,
// with no entry of its own, takes that 16.
INSTANTIATE_TEST_SUITE_P(
    GlyphTable, NearestTabledFont,
    testing::Values(NearestCase{"ExactInAnyCase", "MS Sans Serif", 10, 4, FW_NORMAL, 1},
                    NearestCase{"ExactEmHeightWithAnyLightWeight", "ms sans serif", -11, 0, FW_DONTCARE, 2},
                    NearestCase{"ExactBold", "MS Sans Serif", -11, 0, FW_BOLD, 3},
                    NearestCase{"BelowTheSmallest", "MS Sans Serif", 9, 4, FW_NORMAL, 1},
                    NearestCase{"HalfWayTakesTheLarger", "MS Sans Serif", 11, 4, FW_NORMAL, 0},
                    NearestCase{"EmHeightByTheCellItStandsFor", "MS Sans Serif", -10, 4, FW_NORMAL, 0},
                    NearestCase{"DefaultHeightByTheDefaultEm", "MS Sans Serif", 0, 0, FW_NORMAL, 2},
                    NearestCase{"NearerCellBeforeNearerWidth", "MS Sans Serif", 13, 4, FW_NORMAL, 2},
                    NearestCase{"NearerWidthAtTheSameCell", "MS Sans Serif", 12, 1, FW_NORMAL, 5},
                    NearestCase{"AlikeInStyleAtTheSameCellAndWidth", "MS Sans Serif", 14, 0, FW_BOLD, 3},
                    NearestCase{"RegularWhenOnlyRegularIsNear", "MS Sans Serif", 12, 4, FW_BOLD, 0},
                    NearestCase{"SameFaceBeforeANearerOther", "MS Sans Serif", 40, 0, FW_NORMAL, 2},
                    NearestCase{"UntabledFaceFromAllEntries", "Arial", 15, 0, FW_NORMAL, 4}),
    [](const testing::TestParamInfo<NearestCase>& param) { return std::string(param.param.name); });

TEST(GlyphTable, AnEmptyTableHasNoEntryForARequest) {
  EXPECT_EQ(gdi::glyph_table::NearestTabledFont(gdi::FontRequest{}, {}), nullptr);
}

}  // namespace
