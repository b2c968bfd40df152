// The colours in which the dialog draws the curves of its rows, first to sixth, as the graph band's
// pixels show them, with the Spanish word for each. The layer reads the graph by these (which curve
// sounds first, which rows a screen reader is told are drawn); the program's own tables are not read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace host {

struct RowColour {
  std::uint32_t pixel;    // 0x00RRGGBB, as in a frame
  std::string_view name;  // as said of a curve: "la curva roja"
};

inline constexpr std::array<RowColour, 6> kRowColours = {{
    {0xFF0000, "roja"},
    {0x00FF00, "verde"},
    {0xFF00FF, "magenta"},
    {0x000080, "azul marino"},
    {0x800080, "violeta"},
    {0x00FF80, "verde primavera"},
}};

}  // namespace host
