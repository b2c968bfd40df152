// What the screen shows of a top-level window's frame, so that a present sends only what changed.
// Every device context opened on the frame notes the part it may draw on; before a present that part
// is compared, row by row, with a copy of the frame as it was last presented, and only the rectangles
// whose pixels really differ are handed to the host. A repaint that draws the same pixels again
// (the labels under a whole-window invalidation, a button pressed and drawn as it was) sends
// nothing. Keeping the copy allocates once, at the first present; after that nothing on the paint
// path allocates.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gdi/surface.h"

namespace user {

class ShownFrame {
 public:
  // At most this many rectangles a present; a change of more pieces is sent in fewer, larger ones.
  static constexpr std::size_t kMaxChanges = 16;

  // The screen shows none of the frame (its window is new, or lost its pixels): the next present
  // sends all of it.
  void Forget() { known_ = false; }
  // `area` (frame coordinates) may have been drawn on since the last present.
  void NoteDrawn(const RECT& area);
  // The rectangles of `frame` that differ from what was presented, disjoint and in frame
  // coordinates; the copy is brought up to date with them. Empty when the screen is up to date.
  std::span<const RECT> TakeChanges(const gdi::Surface& frame);

 private:
  void AddChange(const RECT& change);
  // The rows changed just above the one being compared are one rectangle: it goes to the changes.
  void EndBand();
  // Compares row y of the frame with the copy between left and right, and brings the copy up to date.
  void TakeRow(const gdi::Surface& frame, int y, int left, int right);

  std::vector<std::uint32_t> copy_;  // the frame as presented, width x height, row after row
  bool known_ = false;
  RECT drawn_{};
  RECT band_{};  // the rows changed just above the one being compared
  std::array<RECT, kMaxChanges> changes_{};
  std::size_t changeCount_ = 0;
};

}  // namespace user
