// The accessible model's Spanish words (accessible_names.h).
#include "user/accessible_names.h"

#include "host/row_colours.h"

namespace user::accessible {

namespace {

std::string_view ColourOfRow(int row) {
  const auto& colours = host::ShownRowColours();
  return row >= 1 && row <= static_cast<int>(colours.size()) ? colours[row - 1].name : std::string_view{};
}

}  // namespace

std::string RowName(int row) { return "Fila " + std::to_string(row); }
std::string RowButtonName(int row) {
  return RowName(row) + ": dibujar o borrar la curva " + std::string(ColourOfRow(row));
}
std::string RowBaseBoxName(int row) { return RowName(row) + ", base a"; }
std::string RowShiftBoxName(int row) { return RowName(row) + ", desplazamiento b"; }

std::string GraphName(std::string_view title) {
  return title.empty() ? std::string("Gráfico") : "Gráfico de " + std::string(title);
}

std::string GraphDescription(std::string_view drawnRows) {
  if (drawnRows.empty()) return "No hay curvas dibujadas.";
  return "Curvas dibujadas: " + std::string(drawnRows) + ".";
}

std::string DrawnCurve(int row) { return "fila " + std::to_string(row) + ", " + std::string(ColourOfRow(row)); }

const std::string_view kPropertiesName = "Propiedades de la función";
const std::string_view kNoticeName = "Aviso";
const std::string_view kInstructionsName = "Instrucciones";
// F2 is the layer's own key (user/curve_sound_key.h), the same on Linux and in the page.
const std::string_view kDialogDescription =
    "Pulse F2 para escuchar las curvas dibujadas, una tras otra en el orden de las filas: cada una suena "
    "de izquierda a derecha, más aguda cuanto más alta está, y un pitido corto indica que no hay ninguna.";

}  // namespace user::accessible
