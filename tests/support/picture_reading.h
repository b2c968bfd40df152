// What a test counts in a picture, whatever holds it (a canvas, a dialog's frame): the pixels of an
// area that have one colour. A picture is given by a function from (x, y) to its COLORREF.
#pragma once

#include <windows.h>

#include <functional>

using PixelReader = std::function<COLORREF(int x, int y)>;

// How many pixels inside `area` have exactly this colour.
int CountColor(const PixelReader& pixel, COLORREF color, RECT area);
