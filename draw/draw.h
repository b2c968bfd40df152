// Drawing the graph: the label font, the coordinate frame, the curves and the properties panel.
#ifndef GRAFEXP_DRAW_H
#define GRAFEXP_DRAW_H

#include <windows.h>

HFONT CreateLabelFont(int height);
void DrawAxes(HDC hdc, RECT client);
void PlotCurves(HDC hdc, RECT client);
void DrawProperties(HDC hdc, RECT client);

#endif
