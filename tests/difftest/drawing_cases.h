// The table of drawings that both builds render and compare: each case draws with plain GDI calls,
// or with the program's own drawing routines, into a memory device context of its own size.
#pragma once

#include <windows.h>

struct DrawingCase {
  const char* name;
  int width, height;
  COLORREF ground;  // every pixel's colour before the case draws
  void (*draw)(HDC dc, int parameter);
  int parameter;
};

// All the cases, in the order they are written out; `count` receives their number.
const DrawingCase* DrawingCases(int* count);
