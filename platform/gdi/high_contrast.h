// The high-contrast picture, drawn while the system asks for one: every colour the program or a
// control brings in (a pen, a brush, a text or background colour, a pixel) is taken to the scheme's
// foreground or fill by its lightness, and a curve's colour to that row's high-contrast colour
// (row_palette.h), its pen two pixels wide. The curves' colours are the ones the program declares
// (DeclareCurveColours). Colours come in through ShownColour where they are selected or drawn,
// never pixel by pixel; without a request ShownColour gives every colour back unchanged, so the
// program's own picture stays as it is, pixel for pixel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "gdi/row_palette.h"

namespace gdi {

// Text and fill colours as frame pixels (0x00RRGGBB).
struct ContrastPair {
  std::uint32_t foreground = 0x000000;
  std::uint32_t background = 0xFFFFFF;

  friend bool operator==(const ContrastPair&, const ContrastPair&) = default;
};

inline constexpr ContrastPair kBlackOnWhite{0x000000, 0xFFFFFF};
inline constexpr ContrastPair kWhiteOnBlack{0xFFFFFF, 0x000000};

struct ContrastScheme {
  ContrastPair pair;
  const CurveColours* curves = &kContrastCurvesOnLight;
};

// WCAG's relative luminance of a pixel, and the contrast ratio of two, from 1 to 21.
double RelativeLuminance(std::uint32_t pixel);
double ContrastRatio(std::uint32_t first, std::uint32_t second);

// The scheme for the system's pair: the curves of the light or the dark table as its fill is light
// or dark. A pair that the curves or its own text could not be read on (a mid-grey fill, text too
// like its fill) gives way to black on white, or white on black for a dark fill.
ContrastScheme SchemeFor(ContrastPair system);

// The colours of the program's curves, first row first (at most as many as the table has rows):
// a pen of the n-th draws the n-th high-contrast colour.
void DeclareCurveColours(std::span<const COLORREF> colours);

// Draws in the scheme for `system` from now on; null draws the program's own colours again. The
// caller repaints what is shown.
void SetHighContrast(const ContrastPair* system);
bool HighContrastOn();

// The word for the curve of row `row` (from 0) as it is drawn now: the high-contrast table's while
// that picture is shown, else `programWord`.
const char* ShownCurveWord(int row, const char* programWord);

// Set only while the high-contrast picture is drawn.
inline const ContrastScheme* g_highContrast = nullptr;

COLORREF HighContrastColour(const ContrastScheme& scheme, COLORREF color);

// `color` as it is drawn now.
inline COLORREF ShownColour(COLORREF color) {
  return g_highContrast ? HighContrastColour(*g_highContrast, color) : color;
}

// Whether a pen of `color` draws two pixels wide now: a curve's, in high contrast.
bool DrawsWide(COLORREF color);

}  // namespace gdi
