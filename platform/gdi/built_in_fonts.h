// Text where no font is installed. A machine with no face that fontconfig can find (a minimal
// image, a build from source, a broken font set-up) would show every label, entry and panel line
// blank; the Linux program carries the glyph table that the web build draws from, rendered from
// the same faces, and draws from it there, so its frames are then the page's.
#pragma once

#include <span>

#include "gdi/font_table.h"

namespace gdi {

// From now on, a font for which fontconfig finds neither its face nor a stand-in is drawn from
// `fonts`, each request from its nearest entry as the web build draws it; the first such font
// prints one line on stderr saying that no font was found and the built-in one is used. Call it
// before the first font is made. Fonts that fontconfig finds are drawn as before.
void FallBackOnBuiltInFonts(std::span<const glyph_table::TabledFont> fonts);

}  // namespace gdi
