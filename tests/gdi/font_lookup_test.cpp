// Finding a font's face: each family and style is looked up once and kept, so a request must come
// back with the face of its own style whatever was asked for before it, a face found ahead of the
// first font is not matched again, a family given in another
// case is the same family, and a face that is not installed takes the stand-in of its style. Which
// requests are one font: those that differ only in the face's case or in a weight on the same side
// of bold. And the glyphs rendered ahead of the first paint: the ones its text needs, none once
// told to stop.
#include <gtest/gtest.h>

#include <numeric>
#include <stop_token>
#include <string>

#include "gdi/font_cache.h"
#include "gdi/font_lookup.h"

namespace {

gdi::FontRequest Request(const std::string& face, bool bold, bool italic, int height = -20) {
  gdi::FontRequest request;
  request.height = height;
  request.weight = bold ? FW_BOLD : FW_NORMAL;
  request.italic = italic;
  request.face = face;
  return request;
}

long Ink(const gdi::Glyph& glyph) { return std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0L); }

// The ink of a vertical stroke, and how far the bitmap reaches across: bold has more ink, italic
// leans and so spans more columns than the upright stroke.
struct Stroke {
  long ink;
  int width;
};

Stroke StrokeOf(const gdi::FontRequest& request) {
  const gdi::Glyph& glyph = gdi::GlyphOf(gdi::ResolveFont(request), 'l');
  return {Ink(glyph), glyph.width};
}

TEST(FontLookup, EveryStyleOfAFamilyHasItsOwnFaceWhateverCameBefore) {
  for (const char* family : {"DejaVu Sans", "MS Sans Serif"}) {  // installed, and stood in for
    SCOPED_TRACE(family);
    const Stroke regular = StrokeOf(Request(family, false, false));
    const Stroke bold = StrokeOf(Request(family, true, false));
    const Stroke italic = StrokeOf(Request(family, false, true));
    const Stroke boldItalic = StrokeOf(Request(family, true, true));
    EXPECT_GT(bold.ink, regular.ink);
    EXPECT_GT(boldItalic.ink, italic.ink);
    EXPECT_GT(italic.width, regular.width);
    EXPECT_GT(boldItalic.width, bold.width);
  }
}

// Each test binary starts the lookup at most once, here; the sizes are ones no other test makes,
// so that each request below makes its font and so waits for the lookup before using FreeType.
TEST(FontLookup, FacesFoundAheadAreNotMatchedAgainAndHaveTheirOwnStyle) {
  // DejaVu Serif in bold italic is asked for by no other test: only the lookup can have found it.
  gdi::StartFontLookup({Request("DejaVu Sans", true, true, -23), Request("MS Sans Serif", true, false, -23),
                        Request("DejaVu Serif", true, true, -23)});
  const Stroke boldItalic = StrokeOf(Request("DejaVu Sans", true, true, -23));
  const long matches = gdi::FaceMatchCount();
  const Stroke standInBold = StrokeOf(Request("ms sans serif", true, false, -23));
  EXPECT_EQ(gdi::FamilyOf(gdi::ResolveFont(Request("DejaVu Serif", true, true, -23))), "DejaVu Serif");
  EXPECT_EQ(gdi::FaceMatchCount(), matches);
  const Stroke upright = StrokeOf(Request("DejaVu Sans", false, false, -23));
  EXPECT_GT(boldItalic.ink, upright.ink);
  EXPECT_GT(boldItalic.width, upright.width);
  EXPECT_GT(standInBold.ink, StrokeOf(Request("MS Sans Serif", false, false, -23)).ink);
}

TEST(FontLookup, AFamilyInAnotherCaseIsTheSameFamily) {
  const Stroke proper = StrokeOf(Request("DejaVu Sans", true, false));
  const gdi::FontRequest lower = Request("dejavu sans", true, false);
  EXPECT_EQ(gdi::FamilyOf(gdi::ResolveFont(lower)), "DejaVu Sans");
  EXPECT_EQ(StrokeOf(lower).ink, proper.ink);
}

TEST(FontLookup, FacesNotInstalledShareTheStandInOfTheirStyle) {
  const gdi::FontInstance& sansSerif = gdi::ResolveFont(Request("MS Sans Serif", false, false));
  const gdi::FontInstance& missing = gdi::ResolveFont(Request("No Such Face At All", false, false));
  EXPECT_FALSE(gdi::FamilyOf(sansSerif).empty());
  EXPECT_EQ(gdi::FamilyOf(missing), gdi::FamilyOf(sansSerif));
  EXPECT_NE(gdi::FamilyOf(sansSerif), "DejaVu Sans");  // a narrow face stands in, not the plain sans
}

TEST(FontLookup, RequestsAreOneFontUnlessTheyDifferBeyondTheFacesCaseOrTheWeightsSideOfBold) {
  const gdi::FontRequest base = Request("DejaVu Sans", false, false, -17);
  const gdi::FontInstance* font = &gdi::ResolveFont(base);
  struct Change {
    const char* name;
    void (*apply)(gdi::FontRequest&);
    bool sameFont;
  };
  const Change changes[] = {
      {"the face in another case", [](gdi::FontRequest& r) { r.face = "DEJAVU sans"; }, true},
      {"a weight just short of bold", [](gdi::FontRequest& r) { r.weight = 599; }, true},
      {"semibold", [](gdi::FontRequest& r) { r.weight = 600; }, false},
      {"another face", [](gdi::FontRequest& r) { r.face = "DejaVu Serif"; }, false},
      {"another height", [](gdi::FontRequest& r) { r.height = -18; }, false},
      {"a width", [](gdi::FontRequest& r) { r.width = 7; }, false},
      {"italic", [](gdi::FontRequest& r) { r.italic = true; }, false},
      {"monochrome", [](gdi::FontRequest& r) { r.monochrome = true; }, false},
  };
  for (const Change& change : changes) {
    gdi::FontRequest request = base;
    change.apply(request);
    EXPECT_EQ(&gdi::ResolveFont(request) == font, change.sameFont) << change.name;
  }
}

TEST(GlyphsAhead, TheDialogsTextThenRendersNoGlyph) {
  gdi::FontInstance& font = gdi::ResolveFont(Request("MS Sans Serif", false, false, -11));
  gdi::RenderGlyphsAhead(std::stop_token{});  // one that is never stopped
  const long rendered = gdi::RenderedGlyphCount();
  const std::string text = "Introduzca un valor de a perteneciente a (0;15] - {1}: \xBF" "funci\xF3n? \xE1\xE9\xED\xFA\xF1\xD1";
  for (const char c : text) gdi::GlyphOf(font, static_cast<unsigned char>(c));
  EXPECT_EQ(gdi::RenderedGlyphCount(), rendered);
}

TEST(GlyphsAhead, RendersNoneOnceToldToStop) {
  gdi::ResolveFont(Request("DejaVu Sans", false, false, -31));  // a size that no other test renders
  std::stop_source stop;
  stop.request_stop();
  const long rendered = gdi::RenderedGlyphCount();
  gdi::RenderGlyphsAhead(stop.get_token());
  EXPECT_EQ(gdi::RenderedGlyphCount(), rendered);
}

}  // namespace
