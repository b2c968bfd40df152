// A colour the program brings in is one of its curves' (by the exact colour of the row) or else
// is taken as text (dark) or as paper (light): black lines and text, white panels, the controls'
// grey faces and shadows all fall on one side or the other of a luminance of 0.4, between the
// dialog's shadow grey (0.22) and its face (0.63).
#include "gdi/high_contrast.h"

#include <cmath>

#include "gdi/surface.h"

namespace gdi {
namespace {

constexpr double kPaperLuminance = 0.4;

ContrastScheme g_scheme;

double Linear(std::uint32_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

bool IsDark(std::uint32_t pixel) { return RelativeLuminance(pixel) < kPaperLuminance; }

bool CurvesReadOn(const RowColours& rows, std::uint32_t background) {
  for (const RowColour& row : rows) {
    if (ContrastRatio(row.pixel, background) < kMinimumCurveContrast) return false;
  }
  return true;
}

int CurveRow(COLORREF color) {
  const std::uint32_t pixel = PixelFromColor(color & 0xFFFFFFu);
  for (std::size_t i = 0; i < kRowColours.size(); ++i) {
    if (kRowColours[i].pixel == pixel) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

double RelativeLuminance(std::uint32_t pixel) {
  return 0.2126 * Linear((pixel >> 16) & 0xFF) + 0.7152 * Linear((pixel >> 8) & 0xFF) + 0.0722 * Linear(pixel & 0xFF);
}

double ContrastRatio(std::uint32_t first, std::uint32_t second) {
  const double a = RelativeLuminance(first) + 0.05;
  const double b = RelativeLuminance(second) + 0.05;
  return a > b ? a / b : b / a;
}

ContrastScheme SchemeFor(ContrastPair system) {
  const bool darkFill = IsDark(system.background);
  const RowColours& rows = darkFill ? kContrastRowsOnDark : kContrastRowsOnLight;
  const bool readable = ContrastRatio(system.foreground, system.background) >= kMinimumCurveContrast &&
                        IsDark(system.foreground) != darkFill && CurvesReadOn(rows, system.background);
  return ContrastScheme{readable ? system : darkFill ? kWhiteOnBlack : kBlackOnWhite, &rows};
}

void SetHighContrast(const ContrastPair* system) {
  if (system == nullptr) {
    g_highContrast = nullptr;
    return;
  }
  g_scheme = SchemeFor(*system);
  g_highContrast = &g_scheme;
}

bool HighContrastOn() { return g_highContrast != nullptr; }

const RowColours& ShownRowColours() { return g_highContrast ? *g_highContrast->rows : kRowColours; }

COLORREF HighContrastColour(const ContrastScheme& scheme, COLORREF color) {
  const int row = CurveRow(color);
  if (row >= 0) return ColorFromPixel((*scheme.rows)[static_cast<std::size_t>(row)].pixel);
  const bool dark = IsDark(PixelFromColor(color & 0xFFFFFFu));
  return ColorFromPixel(dark ? scheme.pair.foreground : scheme.pair.background);
}

bool DrawsWide(COLORREF color) { return g_highContrast != nullptr && CurveRow(color) >= 0; }

}  // namespace gdi
