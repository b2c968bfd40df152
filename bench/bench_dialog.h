// The main dialog on a headless host, driven the way the benchmarks need it: its twelve boxes
// filled from a table, its slots shown or hidden directly, repainted whole through the window
// manager, or clicked through the dialog manager's event loop. Every paint ends with what changed
// on the frame handed to the host, so what is timed is what the pupil waits for.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

#include "gdi/surface.h"

// What one function row holds: the texts of its a and b boxes, and whether its slot is shown.
struct SlotEntry {
  const char* a;
  const char* b;
  bool shown;
};
using SlotEntries = std::array<SlotEntry, 6>;

class BenchDialog {
 public:
  // Installs a fresh headless host, creates the main dialog, shows it and paints it once.
  BenchDialog();
  ~BenchDialog();
  BenchDialog(const BenchDialog&) = delete;
  BenchDialog& operator=(const BenchDialog&) = delete;

  // False when the dialog could not be created from its template.
  bool IsOpen() const { return dialog_ != nullptr; }
  HWND Window() const { return dialog_; }

  // Writes the texts into the boxes and the shown flags into the slots, then paints what is pending.
  void Enter(const SlotEntries& entries);
  // Puts the shown flags of `entries` back into the slots, without painting (the paint's validation
  // switches failing slots off, and a benchmark that repeats that paint must switch them on again).
  static void RestoreShown(const SlotEntries& entries);
  // Invalidates the whole client area with erasing, updates the window and paints what is pending
  // after it: the repaint that a slot button asks for, and the children's paints that follow it.
  void RepaintWhole();
  // A left press and release at the centre of the control, each event followed by the painting
  // that the modal loop does after it.
  void Click(int controlId);
  // The two halves of a click: the press, and the release, each followed by its painting.
  void Press(int controlId);
  void Release(int controlId);

  int PresentedFrames() const;
  // The frame the dialog draws into, and what the host shows of it (0x00RRGGBB, row after row).
  gdi::Surface Frame() const;
  const std::vector<std::uint32_t>& ShownFrame() const;
  // Whether what the host shows is the frame as drawn, pixel for pixel.
  bool HostShowsFrame() const;

 private:
  HWND dialog_ = nullptr;
};
