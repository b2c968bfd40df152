// What text the paints of one window left on its frame: each run of TextOutA with where its cells
// lie, as long as nothing painted over it since. A run goes when a later run's cells overlap it or
// a fill (a shape's inside, a filled rectangle) covers its cells; a repaint drops the runs inside
// what it repaints. Kept only for a window that assistive technology reads (a device context
// points at the record then), so drawing costs nothing more otherwise.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/region.h"

namespace gdi {

struct DrawnRun {
  std::string text;  // Windows-1252 bytes
  RECT cells{};      // frame coordinates
};

class DrawnText {
 public:
  // A paint starts on `repainted` (frame coordinates): what it covers is drawn afresh.
  void BeginRepaint(const Region& repainted);
  // A run of `text` whose cells are `cells` was drawn, clipped to `clip`; a run drawn wholly outside
  // the clip shows nothing and is not noted.
  void NoteRun(std::string_view text, const RECT& cells, const Region& clip);
  // `area` was filled, clipped to `clip`: the runs whose cells it covers are gone.
  void NoteFill(const RECT& area, const Region& clip);

  // The runs standing, in the order drawn.
  const std::vector<DrawnRun>& Runs() const { return runs_; }
  // Grows whenever the runs change.
  std::uint64_t Version() const { return version_; }

 private:
  std::vector<DrawnRun> runs_;
  std::uint64_t version_ = 0;
};

}  // namespace gdi
