// A pen that a paint starts with is the system's stock one, not created by the program, so the
// paint's first pen and brush are replaced by the device context's own colour pen and brush in
// their shown colours; the program's SelectObject of what it kept then puts those back.
#include "win32/shown_colours.h"

#include <windows.h>

#include <algorithm>

#include "app/dialog_meaning.h"
#include "gdi/high_contrast.h"
#include "gdi/surface.h"
#include "user/shown_meaning.h"
#include "win32/import_redirect.h"
#include "win32/system_contrast.h"

namespace win32 {
namespace {

using CreatePenFunction = HPEN(WINAPI*)(int, int, COLORREF);
using CreateSolidBrushFunction = HBRUSH(WINAPI*)(COLORREF);
using SetColourFunction = COLORREF(WINAPI*)(HDC, COLORREF);
using BeginPaintFunction = HDC(WINAPI*)(HWND, PAINTSTRUCT*);

// The system's routines, set as the imports are redirected: the exe-only code's own calls of them go
// through the same import table, so they are reached only through these.
CreatePenFunction g_createPen = nullptr;
CreateSolidBrushFunction g_createSolidBrush = nullptr;
SetColourFunction g_setBkColor = nullptr;
SetColourFunction g_setTextColor = nullptr;
BeginPaintFunction g_beginPaint = nullptr;

bool g_on = false;
gdi::ContrastPair g_pair;

HPEN WINAPI ShownCreatePen(int style, int width, COLORREF color) {
  const int shownWidth = gdi::DrawsWide(color) ? std::max(width, 2) : width;
  return g_createPen(style, shownWidth, gdi::ShownColour(color));
}

HBRUSH WINAPI ShownCreateSolidBrush(COLORREF color) { return g_createSolidBrush(gdi::ShownColour(color)); }

COLORREF WINAPI ShownSetBkColor(HDC hdc, COLORREF color) { return g_setBkColor(hdc, gdi::ShownColour(color)); }

COLORREF WINAPI ShownSetTextColor(HDC hdc, COLORREF color) { return g_setTextColor(hdc, gdi::ShownColour(color)); }

COLORREF ColourOfPen(HGDIOBJ pen) {
  LOGPEN drawn{};
  return GetObjectA(pen, sizeof drawn, &drawn) == sizeof drawn ? drawn.lopnColor : 0x000000;
}

COLORREF ColourOfBrush(HGDIOBJ brush) {
  LOGBRUSH drawn{};
  return GetObjectA(brush, sizeof drawn, &drawn) == sizeof drawn ? drawn.lbColor : 0xFFFFFF;
}

HDC WINAPI ShownBeginPaint(HWND window, PAINTSTRUCT* paint) {
  HDC hdc = g_beginPaint(window, paint);
  if (hdc && gdi::HighContrastOn()) {
    const COLORREF pen = ColourOfPen(GetCurrentObject(hdc, OBJ_PEN));
    const COLORREF brush = ColourOfBrush(GetCurrentObject(hdc, OBJ_BRUSH));
    SelectObject(hdc, GetStockObject(DC_PEN));
    SetDCPenColor(hdc, gdi::ShownColour(pen));
    SelectObject(hdc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(hdc, gdi::ShownColour(brush));
  }
  return hdc;
}

}  // namespace

bool FollowSystemContrast() {
  const bool on = SystemHighContrastOn();
  const gdi::ContrastPair pair{gdi::PixelFromColor(GetSysColor(COLOR_WINDOWTEXT)),
                               gdi::PixelFromColor(GetSysColor(COLOR_WINDOW))};
  if (on == g_on && (!on || pair == g_pair)) return false;
  g_on = on;
  g_pair = pair;
  gdi::SetHighContrast(on ? &g_pair : nullptr);
  return true;
}

void StartDrawingInShownColours() {
  user::DeclareCurvesToDrawing(g_dialogMeaning);
  FollowSystemContrast();
  RedirectImport<CreatePenFunction>("gdi32.dll", "CreatePen", ShownCreatePen, &g_createPen);
  RedirectImport<CreateSolidBrushFunction>("gdi32.dll", "CreateSolidBrush", ShownCreateSolidBrush,
                                           &g_createSolidBrush);
  RedirectImport<SetColourFunction>("gdi32.dll", "SetBkColor", ShownSetBkColor, &g_setBkColor);
  RedirectImport<SetColourFunction>("gdi32.dll", "SetTextColor", ShownSetTextColor, &g_setTextColor);
  RedirectImport<BeginPaintFunction>("user32.dll", "BeginPaint", ShownBeginPaint, &g_beginPaint);
}

}  // namespace win32
