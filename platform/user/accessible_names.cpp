// The accessible model's Spanish words (accessible_names.h).
#include "user/accessible_names.h"

namespace user::accessible {

// Position gives the row: ColourOfRow reads element row - 1, so reordering the entries renames the
// curves that are spoken.
const std::array<CurveColour, 6> kRowColours = {{
    {RGB(255, 0, 0), "roja"},
    {RGB(0, 255, 0), "verde"},
    {RGB(255, 0, 255), "magenta"},
    {RGB(0, 0, 128), "azul marino"},
    {RGB(128, 0, 128), "violeta"},
    {RGB(0, 255, 128), "verde primavera"},
}};

namespace {

// Rows count from 1, so row 3 reads element 2, "magenta". A row outside 1 to 6 gives an empty view
// instead of reading past the array.
std::string_view ColourOfRow(int row) {
  return row >= 1 && row <= static_cast<int>(kRowColours.size()) ? kRowColours[row - 1].name : std::string_view{};
}

}  // namespace

std::string RowName(int row) { return "Fila " + std::to_string(row); }
std::string RowButtonName(int row) {
  return RowName(row) + ": dibujar o borrar la curva " + std::string(ColourOfRow(row));
}
std::string RowBaseBoxName(int row) { return RowName(row) + ", base a"; }
std::string RowShiftBoxName(int row) { return RowName(row) + ", desplazamiento b"; }

// An empty title drops the "de" as well, leaving the bare noun.
std::string GraphName(std::string_view title) {
  return title.empty() ? std::string("Gráfico") : "Gráfico de " + std::string(title);
}

// The rows arrive already joined as one text; only the lead-in and the full stop are added here.
std::string GraphDescription(std::string_view drawnRows) {
  if (drawnRows.empty()) return "No hay curvas dibujadas.";
  return "Curvas dibujadas: " + std::string(drawnRows) + ".";
}

// Lower case, unlike RowName, because it follows the colon in GraphDescription: row 2 alone gives
// "Curvas dibujadas: fila 2, verde."
std::string DrawnCurve(int row) { return "fila " + std::to_string(row) + ", " + std::string(ColourOfRow(row)); }

const std::string_view kPropertiesName = "Propiedades de la función";
const std::string_view kNoticeName = "Aviso";
const std::string_view kInstructionsName = "Instrucciones";
const std::string_view kDialogDescription = "";

}  // namespace user::accessible
