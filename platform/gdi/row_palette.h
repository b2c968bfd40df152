// The colours of the graph's six curves in the high-contrast picture, first row to sixth, over a
// light and over a dark fill, with the word for each as said of a curve ("la curva roja", in
// Windows-1252 as the program's own words). This is the one table of those colours; the layer
// draws, sounds and describes the curves by it while the picture is shown. Every curve is at least
// 4.5:1 against its fill (WCAG's ratio for text), and any two curves, and any curve and the
// foreground, lie at least kCurvesApart apart in CIEDE2000. Plain data, so that any build may read it.
#pragma once

#include <array>
#include <cstdint>

namespace gdi {

struct CurveColour {
  std::uint32_t pixel;  // 0x00RRGGBB, as in a frame
  const char* word;     // Windows-1252
};

using CurveColours = std::array<CurveColour, 6>;

// High contrast on a light fill (white, or the system's light window colour).
inline constexpr CurveColours kContrastCurvesOnLight = {{
    {0xC00000, "roja"},
    {0x007A00, "verde"},
    {0xB000B0, "magenta"},
    {0x0000E0, "azul"},
    {0x8F5F00, "marr\xF3n"},
    {0x00707A, "turquesa"},
}};

// High contrast on a dark fill (black, or the system's dark window colour).
inline constexpr CurveColours kContrastCurvesOnDark = {{
    {0xFF6060, "roja"},
    {0x00E000, "verde"},
    {0xFF55FF, "magenta"},
    {0x70A0FF, "azul"},
    {0xFFD000, "amarilla"},
    {0x00E0E0, "turquesa"},
}};

inline constexpr double kMinimumCurveContrast = 4.5;
inline constexpr double kCurvesApart = 20.0;

}  // namespace gdi
