// What a control of the dialog is to a person who cannot see it: an entry box or a button of one
// of the six rows, with the name the other builds give it ("Fila 1, base a", "Fila 1: dibujar o
// borrar la curva roja"). The rows are the program's own tables of control identifiers.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

enum class ControlKind { Other, EntryBox, Button };

struct ControlMeaning {
  ControlKind kind = ControlKind::Other;
  int row = 0;       // 1 to 6
  std::string name;  // UTF-8
};

ControlMeaning MeaningOfControl(HWND control);

}  // namespace win32
