// A colour the program brings in is one of its curves' (by the exact colour it declared) or else
// is taken as text (dark) or as paper (light): black lines and text, white panels, the controls'
// grey faces and shadows all fall on one side or the other of a luminance of 0.4, between the
// dialog's shadow grey (0.22) and its face (0.63).
#include "gdi/high_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "gdi/surface.h"

namespace gdi {
namespace {

constexpr double kPaperLuminance = 0.4;

ContrastScheme g_scheme;
std::array<COLORREF, std::tuple_size_v<CurveColours>> g_curveColours{};
std::size_t g_curveCount = 0;

double Linear(std::uint32_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

bool IsDark(std::uint32_t pixel) { return RelativeLuminance(pixel) < kPaperLuminance; }

bool CurvesReadOn(const CurveColours& curves, std::uint32_t background) {
  for (const CurveColour& curve : curves) {
    if (ContrastRatio(curve.pixel, background) < kMinimumCurveContrast) return false;
  }
  return true;
}

int CurveRow(COLORREF color) {
  const COLORREF* first = g_curveColours.data();
  const COLORREF* end = first + g_curveCount;
  const COLORREF* found = std::find(first, end, color & 0xFFFFFFu);
  return found == end ? -1 : static_cast<int>(found - first);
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
  const CurveColours& curves = darkFill ? kContrastCurvesOnDark : kContrastCurvesOnLight;
  const bool readable = ContrastRatio(system.foreground, system.background) >= kMinimumCurveContrast &&
                        IsDark(system.foreground) != darkFill && CurvesReadOn(curves, system.background);
  return ContrastScheme{readable ? system : darkFill ? kWhiteOnBlack : kBlackOnWhite, &curves};
}

void DeclareCurveColours(std::span<const COLORREF> colours) {
  g_curveCount = std::min(colours.size(), g_curveColours.size());
  for (std::size_t i = 0; i < g_curveCount; ++i) g_curveColours[i] = colours[i] & 0xFFFFFFu;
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

const char* ShownCurveWord(int row, const char* programWord) {
  const bool drawnOwn = g_highContrast != nullptr && row >= 0 && static_cast<std::size_t>(row) < g_curveCount;
  return drawnOwn ? (*g_highContrast->curves)[static_cast<std::size_t>(row)].word : programWord;
}

COLORREF HighContrastColour(const ContrastScheme& scheme, COLORREF color) {
  const int row = CurveRow(color);
  if (row >= 0) return ColorFromPixel((*scheme.curves)[static_cast<std::size_t>(row)].pixel);
  const bool dark = IsDark(PixelFromColor(color & 0xFFFFFFu));
  return ColorFromPixel(dark ? scheme.pair.foreground : scheme.pair.background);
}

bool DrawsWide(COLORREF color) { return g_highContrast != nullptr && CurveRow(color) >= 0; }

}  // namespace gdi
