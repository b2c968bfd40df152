// Getting the fonts ready early. fontconfig's set-up (reading its configuration and its caches),
// matching the faces that the program's dialogs name and opening the stand-in face take a good part
// of the program's start and need nothing from the window, so they run on a thread of their own
// while the display connection is made; so does FreeType's first look at each face found, which
// makes its first glyph many times slower than the next. The first font the program uses waits for
// the lookup to finish; nothing else of the layer runs on that thread.
// The glyphs of the fonts made by then can be rendered on another thread while the window is made
// and shown, so that the first paint finds them ready. Its caller promises that no other thread
// makes, measures or draws a font meanwhile, and stops and joins it before one does: FreeType's
// faces and the font cache are not shared between threads.
#pragma once

#include <stop_token>
#include <vector>

#include "gdi/font_cache.h"

namespace gdi {

// Starts the lookup; call it once, at the program's start, before any font is made. The faces of
// `expected` are found too: their family, weight and slant, whatever their size.
void StartFontLookup(std::vector<FontRequest> expected);

// Renders the glyphs of the letters, digits and signs (Windows-1252's 0x20 to 0x7E and 0xA0 to
// 0xFF) of every font made so far, one at a time until all are there or a stop is requested.
void RenderGlyphsAhead(std::stop_token stop);

// How many faces fontconfig has been asked to match; a test shows that a face found ahead is not
// matched again.
long FaceMatchCount();

}  // namespace gdi
