/*
 * Notes text and filled shapes while a paint is open, then lets the real GDI routines draw them.
 * StartRecordingDrawnText must run first to put the wrappers in place; after that each paint is
 * bracketed by StartDrawnTextRecord, which sets the clip, and EndDrawnTextRecord. The wrappers
 * feed two records: g_drawn, which carries over from paint to paint and is what StandingText
 * gives, and a list emptied at each start, which LastPaintDrewTextIn searches.
 */
#include "win32/drawn_text_record.h"

#include <string_view>

#include "win32/import_redirect.h"

namespace win32 {
namespace {

using TextOutFunction = BOOL(WINAPI*)(HDC, int, int, LPCSTR, int);
using RectangleFunction = BOOL(WINAPI*)(HDC, int, int, int, int);
using RoundRectFunction = BOOL(WINAPI*)(HDC, int, int, int, int, int, int);

// The real routines, filled in by RedirectImport; one stays null if the exe does not import that
// call.
TextOutFunction g_textOut = nullptr;
RectangleFunction g_rectangle = nullptr;
RoundRectFunction g_roundRect = nullptr;

bool g_recording = false;
gdi::Region g_clip;
gdi::DrawnText g_drawn;
std::vector<RECT> g_drawnByThisPaint;

BOOL WINAPI RecordingTextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
  if (g_recording && text && length > 0) {
    SIZE extent{};
    GetTextExtentPoint32A(hdc, text, length, &extent);
    // The cells extend right and down from the point, as GDI's default text alignment draws: a run
    // at (10, 20) measuring 48 by 16 covers 10, 20 to 58, 36.
    const RECT cells{x, y, x + extent.cx, y + extent.cy};
    g_drawn.NoteRun(std::string_view(text, static_cast<size_t>(length)), cells, g_clip);
    g_drawnByThisPaint.push_back(cells);
  }
  return g_textOut(hdc, x, y, text, length);
}

// A shape drawn with a brush other than the hollow one covers what lay inside it.
void NoteShape(HDC hdc, int left, int top, int right, int bottom) {
  if (g_recording && GetCurrentObject(hdc, OBJ_BRUSH) != GetStockObject(NULL_BRUSH)) {
    g_drawn.NoteFill(RECT{left, top, right, bottom}, g_clip);
  }
}

BOOL WINAPI RecordingRectangle(HDC hdc, int left, int top, int right, int bottom) {
  NoteShape(hdc, left, top, right, bottom);
  return g_rectangle(hdc, left, top, right, bottom);
}

BOOL WINAPI RecordingRoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  NoteShape(hdc, left, top, right, bottom);
  return g_roundRect(hdc, left, top, right, bottom, width, height);
}

}  // namespace

void StartRecordingDrawnText() {
  // A set pointer means the imports already lead to the wrappers.
  if (g_textOut) return;
  RedirectImport<TextOutFunction>("gdi32.dll", "TextOutA", RecordingTextOut, &g_textOut);
  RedirectImport<RectangleFunction>("gdi32.dll", "Rectangle", RecordingRectangle, &g_rectangle);
  RedirectImport<RoundRectFunction>("gdi32.dll", "RoundRect", RecordingRoundRect, &g_roundRect);
}

void StartDrawnTextRecord(const RECT& repainted) {
  g_clip = gdi::Region(repainted);
  g_drawn.BeginRepaint(g_clip);
  g_drawnByThisPaint.clear();
  // Turned on last, when the clip and both records are ready for this paint.
  g_recording = true;
}

void EndDrawnTextRecord() { g_recording = false; }

const std::vector<gdi::DrawnRun>& StandingText() { return g_drawn.Runs(); }

bool LastPaintDrewTextIn(const RECT& area) {
  RECT overlap;
  for (const RECT& cells : g_drawnByThisPaint) {
    // Rectangles that merely touch do not count: cells ending at x = 50 miss an area starting
    // there.
    if (IntersectRect(&overlap, &cells, &area)) return true;
  }
  return false;
}

}  // namespace win32
