// Finished opaque text: the pixels of the character cells of a TextOutA with an opaque background,
// kept so that drawing the same bytes in the same font and colours again is one copy a row instead
// of a fill and a blend of every glyph. Within its cells an opaque run's pixels depend on nothing
// else, so the copy gives exactly the pixels that drawing would. The cells' size follows from the
// font and the bytes alone, so a run is found before it is measured. A run whose glyphs reach
// outside its cells is kept too, marked so: the parts outside blend over whatever lies there, and
// are blended afresh each time. A run drawn only once is never kept. The store is fixed in size and
// allocated once, at the first run kept; when it is full it starts again empty, so nothing on the
// paint path allocates after that.
#pragma once

#include <cstdint>
#include <string_view>

#include "gdi/font_cache.h"

namespace gdi {

struct TextRunKey {
  const FontInstance* font;
  std::uint32_t ink;
  std::uint32_t background;
  std::string_view text;  // Windows-1252 bytes
};

// The glyphs of a run that reach outside its cells: from the first such to the last (none when
// first > last), and where the first one's cell starts, in 1/64 pixel from the run's start.
struct Overhang {
  int first = 0;
  int last = -1;
  std::int64_t firstPen = 0;
};

struct KeptTextRun {
  std::uint32_t* pixels;  // width x height, row after row
  int width;
  int height;
  Overhang overhang;
};

// The kept run of `key`, or null. Valid until the next KeepTextRun.
const KeptTextRun* FindTextRun(const TextRunKey& key);

// The run of `key` kept from now on, with room for its cells (width x height pixels) and its
// overhang for the caller to fill in; null when the run is too long or too large to keep, or is
// asked for the first time: a run is kept the second time it is drawn.
KeptTextRun* KeepTextRun(const TextRunKey& key, int width, int height);

}  // namespace gdi
