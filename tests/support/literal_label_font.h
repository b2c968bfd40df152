// The program's label font with the arguments of its request written out (height, width 4, weight
// 400, character set 255, default precisions and quality, pitch and family 0x12, "MS Sans
// Serif"), so that a test's expected text does not come from the routine under test.
#pragma once

#include <windows.h>

inline HFONT CreateLiteralLabelFont(int height) {
  return CreateFontA(height, 4, 0, 0, 400, FALSE, FALSE, FALSE, 255, 0, 0, 0, 0x12, "MS Sans Serif");
}
