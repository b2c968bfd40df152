// The colours of the graph's six curves, first to sixth, with the Spanish word for each: as the
// program draws them, and as the high-contrast picture draws them over a light and over a dark fill.
// This is the one table of those colours; the layer draws, sounds and describes the curves by it.
// In high contrast every curve is at least 4.5:1 against its fill (WCAG's ratio for text), and any
// two curves, and any curve and the foreground, lie at least kCurvesApart apart in CIEDE2000.
// Plain data of the standard library only, so that any build may read it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gdi {

struct RowColour {
  std::uint32_t pixel;    // 0x00RRGGBB, as in a frame
  std::string_view name;  // as said of a curve: "la curva roja"
};

using RowColours = std::array<RowColour, 6>;

// The program's own colours (its slot table's), as a frame shows them.
inline constexpr RowColours kRowColours = {{
    {0xFF0000, "roja"},
    {0x00FF00, "verde"},
    {0xFF00FF, "magenta"},
    {0x000080, "azul marino"},
    {0x800080, "violeta"},
    {0x00FF80, "verde primavera"},
}};

// High contrast on a light fill (white, or the system's light window colour).
inline constexpr RowColours kContrastRowsOnLight = {{
    {0xC00000, "roja"},
    {0x007A00, "verde"},
    {0xB000B0, "magenta"},
    {0x0000E0, "azul"},
    {0x8F5F00, "marrón"},
    {0x00707A, "turquesa"},
}};

// High contrast on a dark fill (black, or the system's dark window colour).
inline constexpr RowColours kContrastRowsOnDark = {{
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
