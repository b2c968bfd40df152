// The text that the dialog's paint draws, as the exe's accessible tree reads it: the program draws
// its graph's title, the notice and the panel with TextOutA, and the exe's own import of TextOutA is
// pointed, once at start, at a routine that notes each run and then draws it as before.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

struct DrawnRun {
  RECT bounds{};     // the run's character cells, in client pixels
  std::string text;  // Windows-1252, as drawn
};

// Points the exe's import of TextOutA at the recording routine. Called once, before WinMain.
void StartRecordingDrawnText();

// Between these, every run drawn is noted; the end makes the runs the paint's whole text.
void StartDrawnTextRecord(HWND dialog);
void EndDrawnTextRecord();

// The runs that the dialog's last paint drew, in the order it drew them.
const std::vector<DrawnRun>& LastPaintText();

}  // namespace win32
