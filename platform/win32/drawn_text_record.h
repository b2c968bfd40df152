// The text that the dialog's paints left drawn, as the accessible model reads it: the program draws
// its graph's title, the notice and the panel with TextOutA, and covers them with its filled
// rectangles and rounded rectangles. The exe's own imports of those three calls are pointed, once
// at start, at routines that note each run and each fill in the layer's record of drawn text
// (gdi/drawn_text.h) and then draw as before.
#pragma once

#include <windows.h>

#include <vector>

#include "gdi/drawn_text.h"

namespace win32 {

// Points the exe's imports at the recording routines. Called once, before WinMain.
void StartRecordingDrawnText();

// Between these, what the dialog's paint draws is noted: the paint starts on `repainted`, the
// client area's part it draws afresh.
void StartDrawnTextRecord(const RECT& repainted);
void EndDrawnTextRecord();

// The runs standing, in the order drawn.
const std::vector<gdi::DrawnRun>& StandingText();

// Whether the last paint drew a run inside `area` (a paint that repainted only part of the client
// area leaves the rest standing without drawing it again).
bool LastPaintDrewTextIn(const RECT& area);

}  // namespace win32
