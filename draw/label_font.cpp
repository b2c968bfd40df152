// The one font of all the text that the program draws: a narrow proportional face, 4 pixels a
// character on average, at the height the caller asks for (12 for the title, the notice and the
// properties panel; 10 for the numbers and letters of the axes).
#include <windows.h>

#include "draw/draw.h"

HFONT CreateLabelFont(int height) {
  return CreateFontA(height, 4, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, OEM_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN | VARIABLE_PITCH, "MS Sans Serif");
}
