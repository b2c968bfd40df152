// Opaque text drawn again comes from the store of finished runs: whatever was drawn before it, a
// run shows exactly what drawing its cells afresh shows (the background filled, then the glyphs
// blended over it), so a run that differs from a kept one in a single byte, its colours, its font
// or its place under the clip is never shown as that one.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "support/canvas.h"

namespace {

constexpr COLORREF kGround = RGB(0x20, 0x80, 0x20);

struct Run {
  const char* text;
  COLORREF ink;
  COLORREF background;
  int height;  // the font's cell height
  RECT clip;   // where the canvas lets it draw
  DWORD quality = DEFAULT_QUALITY;
};

struct KeptCase {
  const char* name;
  Run first;   // drawn first, twice, so kept
  Run second;  // then drawn on a fresh canvas
};

void PrintTo(const KeptCase& test, std::ostream* out) { *out << test.name; }

constexpr RECT kAll{0, 0, 200, 40};

// Draws `run` at (4, 6) of a fresh canvas: opaque, or as its fresh reference (the cells filled
// with the background, then the text drawn transparent over them).
void Draw(Canvas& canvas, const Run& run, bool reference) {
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

class KeptText : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptText, ShowsWhatDrawingTheRunAfreshShows) {
  Canvas first(200, 40, kGround);
  Draw(first, GetParam().first, false);
  Draw(first, GetParam().first, false);
  Canvas drawn(200, 40, kGround);
  Draw(drawn, GetParam().second, false);
  Canvas reference(200, 40, kGround);
  Draw(reference, GetParam().second, true);
  int differing = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) differing += drawn.Pixel(x, y) != reference.Pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn.Count(GetParam().second.ink), 0) << "the run drew no ink at all";
}

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);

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
        KeptCase{"ClippedFirst", {"hacia la", kBlack, kWhite, 13, {10, 8, 30, 14}}, {"hacia la", kBlack, kWhite, 13, kAll}}),
    [](const ::testing::TestParamInfo<KeptCase>& test) { return std::string(test.param.name); });

}  // namespace
