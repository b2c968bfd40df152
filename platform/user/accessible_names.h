// The Spanish words that the accessible model says and that the dialog's template does not give:
// how a row's controls are named, the colours of the rows' curves, and how the graph and the
// panel are named. The layer's own table; the program's code and resources hold none of it.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

namespace user::accessible {

struct CurveColour {
  COLORREF colour;
  std::string_view name;  // as said of a curve: "la curva roja"
};

// The curve colours of rows 1 to 6, in that order.
extern const std::array<CurveColour, 6> kRowColours;

// "Fila 1: dibujar o borrar la curva roja", "Fila 1, base a", "Fila 1, desplazamiento b", "Fila 1".
std::string RowButtonName(int row);
std::string RowBaseBoxName(int row);
std::string RowShiftBoxName(int row);
std::string RowName(int row);

// The graph band: its name, and its description from the rows whose curves it shows (in order).
std::string GraphName(std::string_view title);
std::string GraphDescription(std::string_view drawnRows);
// One drawn curve, for the graph's description: "fila 1, roja".
std::string DrawnCurve(int row);

extern const std::string_view kPropertiesName;  // the properties panel
extern const std::string_view kNoticeName;      // the reminder notice
extern const std::string_view kInstructionsName;
// What the dialog's description says beyond its caption: how to use the dialog without seeing it.
extern const std::string_view kDialogDescription;

}  // namespace user::accessible
