// Opaque text drawn again comes from the store of finished runs: whatever was drawn before it, a
// run shows exactly what drawing its cells afresh shows (the background filled, then the glyphs
// blended over it, and over what lies outside the cells where they reach beyond them), so a run
// that differs from a kept one in a single byte, its colours, its font, its place under the clip
// or what lies around it is never shown as that one.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "gdi/font_cache.h"
#include "gdi/surface.h"
#include "gdi/text_runs.h"
#include "support/canvas.h"

namespace {

constexpr COLORREF kGround = RGB(0x20, 0x80, 0x20);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);

struct TextRun {
  const char* text;
  COLORREF ink;
  COLORREF background;
  int height;  // the font's cell height
  RECT clip;   // where the canvas lets it draw
  DWORD quality = DEFAULT_QUALITY;
  COLORREF ground = kGround;  // the canvas's colour before the run is drawn
};

struct KeptCase {
  const char* name;
  TextRun first;   // drawn first, twice, so kept
  TextRun second;  // then drawn on a fresh canvas
};

void PrintTo(const KeptCase& test, std::ostream* out) { *out << test.name; }

constexpr RECT kAll{0, 0, 200, 40};

// Draws `run` at (4, 6) of a fresh canvas: opaque, or as its fresh reference (the cells filled
// with the background, then the text drawn transparent over them).
void Draw(Canvas& canvas, const TextRun& run, bool reference) {
  HFONT font = CreateFontA(run.height, 4, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, run.quality, FF_ROMAN | VARIABLE_PITCH, "MS Sans Serif");
  HGDIOBJ kept = SelectObject(canvas.dc(), font);
  IntersectClipRect(canvas.dc(), run.clip.left, run.clip.top, run.clip.right, run.clip.bottom);
  const int length = static_cast<int>(std::strlen(run.text));
  SetTextColor(canvas.dc(), run.ink);
  SetBkColor(canvas.dc(), run.background);
  if (reference) {
    SIZE cells{};
    GetTextExtentPoint32A(canvas.dc(), run.text, length, &cells);
    const RECT area{4, 6, 4 + cells.cx, 6 + cells.cy};
    HBRUSH brush = CreateSolidBrush(run.background);
    FillRect(canvas.dc(), &area, brush);
    DeleteObject(brush);
    SetBkMode(canvas.dc(), TRANSPARENT);
  }
  TextOutA(canvas.dc(), 4, 6, run.text, length);
  SelectObject(canvas.dc(), kept);
  DeleteObject(font);
}

int DifferingPixels(const Canvas& a, const Canvas& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return differing;
}

class KeptText : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptText, ShowsWhatDrawingTheRunAfreshShows) {
  const TextRun& first = GetParam().first;
  const TextRun& second = GetParam().second;
  Canvas kept(200, 40, first.ground);
  Draw(kept, first, false);
  Draw(kept, first, false);
  Canvas drawn(200, 40, second.ground);
  Draw(drawn, second, false);
  Canvas reference(200, 40, second.ground);
  Draw(reference, second, true);
  EXPECT_EQ(DifferingPixels(drawn, reference), 0);
  EXPECT_GT(drawn.Count(second.ink), 0) << "the run drew no ink at all";
}

// The store holds a bounded number of runs and starts again empty when it is full; runs kept
// before and after that are still found as themselves, and only as themselves.
TEST(KeptTextStore, RunsKeptAcrossAFullStoreShowWhatDrawingThemAfreshShows) {
  constexpr int kRuns = 600;  // several times what the store holds
  const auto textOf = [](int n) { return "serie " + std::to_string(n); };
  for (int n = 0; n < kRuns; ++n) {
    Canvas canvas(200, 40, kGround);
    const std::string text = textOf(n);
    const TextRun run{text.c_str(), RGB(0, 0, n % 2 ? 0 : 90), kWhite, 13, kAll};
    Draw(canvas, run, false);
    Draw(canvas, run, false);
  }
  gdi::FontRequest request;
  request.height = 13;
  request.width = 4;
  request.weight = FW_NORMAL;
  request.face = "MS Sans Serif";
  const gdi::FontInstance* font = &gdi::ResolveFont(request);
  for (int n : {kRuns - 2, kRuns - 1}) {  // drawn twice after the store last started again
    const std::string text = textOf(n);
    const gdi::TextRunKey key{font, gdi::PixelFromColor(RGB(0, 0, n % 2 ? 0 : 90)), gdi::PixelFromColor(kWhite), text};
    EXPECT_NE(gdi::FindTextRun(key), nullptr) << text << " was not kept";
  }
  for (int n : {0, kRuns / 2, kRuns - 2, kRuns - 1}) {
    const std::string text = textOf(n);
    const TextRun run{text.c_str(), RGB(0, 0, n % 2 ? 0 : 90), kWhite, 13, kAll};
    Canvas drawn(200, 40, kGround);
    Draw(drawn, run, false);
    Canvas reference(200, 40, kGround);
    Draw(reference, run, true);
    EXPECT_EQ(DifferingPixels(drawn, reference), 0) << text;
  }
}


INSTANTIATE_TEST_SUITE_P(
    Cases, KeptText,
    ::testing::Values(
        KeptCase{"TheSameRunTwice", {"exponencial", kBlack, kWhite, 13, kAll}, {"exponencial", kBlack, kWhite, 13, kAll}},
        KeptCase{"OneByteApart", {"asintota y=0", kBlack, kWhite, 13, kAll}, {"asintota y=1", kBlack, kWhite, 13, kAll}},
        KeptCase{"AnotherInk", {"creciente", kBlack, kWhite, 13, kAll}, {"creciente", kRed, kWhite, 13, kAll}},
        KeptCase{"AnotherBackground", {"creciente", kBlack, kWhite, 13, kAll}, {"creciente", kBlack, kRed, 13, kAll}},
        KeptCase{"AnotherSize", {"decreciente", kBlack, kWhite, 13, kAll}, {"decreciente", kBlack, kWhite, 16, kAll}},
        KeptCase{"AnotherFontOfTheSameCells",
                 {"decreciente", kBlack, kWhite, 13, kAll},
                 {"decreciente", kBlack, kWhite, 13, kAll, NONANTIALIASED_QUALITY}},
        KeptCase{"ThenClipped", {"traslado", kBlack, kWhite, 13, kAll}, {"traslado", kBlack, kWhite, 13, {0, 0, 20, 12}}},
        KeptCase{"ClippedFirst", {"hacia la", kBlack, kWhite, 13, {10, 8, 30, 14}}, {"hacia la", kBlack, kWhite, 13, kAll}},
        // Glyphs that reach outside the cells: "j" left of them and below, "pgy" below (8-pixel
        // cells); "j" left, the acute accent above and the A right of them (14-pixel cells).
        KeptCase{"ReachingOutOverAnotherGround",
                 {"jpgy", kBlack, kWhite, 8, kAll},
                 {"jpgy", kBlack, kWhite, 8, kAll, DEFAULT_QUALITY, kRed}},
        KeptCase{"ReachingOutAboveAndRight",
                 {"j\xC1", kBlack, kWhite, 14, kAll},
                 {"j\xC1", kBlack, kWhite, 14, kAll, DEFAULT_QUALITY, kRed}},
        KeptCase{"ReachingOutThenClipped", {"jpgy", kBlack, kWhite, 8, kAll}, {"jpgy", kBlack, kWhite, 8, {4, 0, 12, 14}}}),
    [](const ::testing::TestParamInfo<KeptCase>& test) { return std::string(test.param.name); });

}  // namespace
