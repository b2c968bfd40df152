// The record of the text left drawn on a window's frame (drawn_text.h).
#include "gdi/drawn_text.h"

#include <algorithm>

#include "gdi/rect.h"

namespace gdi {
namespace {

// A run that something opaque was drawn over counts as gone when its middle was: a raised exponent
// drawn over the spaces left for it in a line leaves the line standing.
bool HidesMiddle(const RECT& area, const RECT& cells) {
  return Contains(area, cells.left + (cells.right - cells.left) / 2, cells.top + (cells.bottom - cells.top) / 2);
}

bool TouchesClip(const RECT& area, const Region& clip) {
  return std::any_of(clip.Rects().begin(), clip.Rects().end(), [&](const RECT& part) { return Overlaps(part, area); });
}

}  // namespace

void DrawnText::BeginRepaint(const Region& repainted) {
  const auto before = runs_.size();
  std::erase_if(runs_, [&](const DrawnRun& run) { return TouchesClip(run.cells, repainted); });
  if (runs_.size() != before) ++version_;
}

void DrawnText::NoteRun(std::string_view text, const RECT& cells, const Region& clip) {
  if (IsEmpty(cells) || !TouchesClip(cells, clip)) return;
  std::erase_if(runs_, [&](const DrawnRun& run) { return HidesMiddle(cells, run.cells); });
  runs_.push_back(DrawnRun{std::string(text), cells});
  ++version_;
}

void DrawnText::NoteFill(const RECT& area, const Region& clip) {
  if (IsEmpty(area) || !TouchesClip(area, clip)) return;
  const auto before = runs_.size();
  std::erase_if(runs_, [&](const DrawnRun& run) { return HidesMiddle(area, run.cells); });
  if (runs_.size() != before) ++version_;
}

}  // namespace gdi
