// A device context: the pixels it draws into, where its (0, 0) lies on them, what it may touch,
// the objects selected into it and its colour and mode state; and how the window half of the layer
// opens one on a window's part of a frame. DCs live in the object table (object_table.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

class DrawnText;

struct DeviceContext {
  bool memory = false;
  Surface surface;
  POINT origin{};     // where the DC's (0, 0) lies on the surface
  Region baseClip;    // surface coordinates: the window's region, or the whole bitmap
  bool hasClipRegion = false;
  Region clipRegion;  // surface coordinates: what SelectClipRgn / IntersectClipRect set
  Region clip;        // what drawing may touch: baseClip within clipRegion
  HGDIOBJ pen = nullptr;
  // What the selected pen draws, kept when it is selected so that a line need not look it up: a
  // pen cannot be changed, nor deleted while it is selected.
  bool penDraws = false;
  std::uint32_t penPixel = 0;
  bool penWide = false;  // a curve's pen in the high-contrast picture draws two pixels wide
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  UINT textAlign = TA_TOP | TA_LEFT;
  POINT position{};
  // Where the text and fills drawn through this DC are noted, for a window that assistive
  // technology reads; null otherwise.
  DrawnText* drawnText = nullptr;

  // Back to the state of a new DC, keeping the regions' storage.
  void Reset();
};

// Makes `clip` what drawing may touch again after the base clip or the clip region changed.
void RecomputeClip(DeviceContext& dc);

// A device context on `surface` whose coordinate (0, 0) lies at `origin` of the surface and whose
// drawing is clipped to `clip`, given in surface coordinates. It starts with the defaults that
// BeginPaint hands out. Close it with CloseWindowDC; until then `surface` must stay valid. Text and
// fills drawn through it are noted in `drawnText` when one is given.
HDC OpenWindowDC(const Surface& surface, POINT origin, const Region& clip, DrawnText* drawnText = nullptr);
void CloseWindowDC(HDC dc);

}  // namespace gdi
