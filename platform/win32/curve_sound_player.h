// F2 in the exe: the curves of the graph band, as the dialog shows them now, played through the
// system's sound (winmm), from the same routine and so the same samples as the other builds.
#pragma once

#include <windows.h>

namespace win32 {

// Reads the dialog's client area from the screen and plays its graph band's curves, stopping a
// sound still playing. Where the environment names a file in GRAFEXP_CURVE_SOUND_CAPTURE, the
// samples are also written there, as 32-bit floats, for a test to compare with the other builds'.
void PlayCurveSound(HWND dialog);

}  // namespace win32
