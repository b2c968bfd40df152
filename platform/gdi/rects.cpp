// Rectangle arithmetic on half-open RECTs (right and bottom excluded). An empty rectangle is one
// with no pixels; intersections and unions of empty rectangles come out as all zeros.
#include <windows.h>

#include "gdi/rect.h"

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL WINAPI IsRectEmpty(const RECT* rect) { return !rect || gdi::IsEmpty(*rect); }

BOOL WINAPI PtInRect(const RECT* rect, POINT point) { return rect && gdi::Contains(*rect, point.x, point.y); }

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = gdi::Offset(*rect, dx, dy);
  return TRUE;
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  *result = gdi::Intersection(*a, *b);
  return !gdi::IsEmpty(*result);
}

BOOL WINAPI UnionRect(LPRECT result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  *result = gdi::Union(*a, *b);
  return !gdi::IsEmpty(*result);
}
