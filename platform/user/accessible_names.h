// The names and descriptions that the accessible model gives out, put together from the words of
// the dialog's declaration (app/dialog_meaning.h), as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_meaning.h"

namespace user::accessible {

// "Fila 1", "Fila 1: dibujar o borrar la curva roja", "Fila 1, base a", "Fila 1, desplazamiento b".
std::string RowName(const DialogMeaning& meaning, int row);
std::string RowButtonName(const DialogMeaning& meaning, int row);
std::string RowBaseBoxName(const DialogMeaning& meaning, int row);
std::string RowShiftBoxName(const DialogMeaning& meaning, int row);
// What a row's labels and boxes show together, its hyphen read as a minus: "f(x)=a^(x−b)".
std::string RowFormula(const DialogMeaning& meaning);

// The word for the colour of a row's curve ("roja"), empty for a row the declaration lacks.
std::string ColourWord(const DialogMeaning& meaning, int row);

// The graph: its name from its title ("Gráfico de g(x)=…", "Gráfico" without one), and its
// description from the rows whose curves it shows, in the rows' order.
std::string GraphName(const DialogMeaning& meaning, std::string_view title);
std::string GraphDescription(const DialogMeaning& meaning, const std::vector<int>& drawnRows);

// One of the declaration's words as UTF-8.
std::string Words(const char* cp1252);

}  // namespace user::accessible
