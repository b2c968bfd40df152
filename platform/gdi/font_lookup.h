// Getting the fonts ready early. fontconfig's set-up (reading its configuration and its caches)
// and matching the faces that the program's dialogs name take a good part of the program's start
// and need nothing from the window, so they run in a process of their own (answer_process.h),
// started first thing, while the program connects to its display: the program stays one thread
// until then, since the X library reads its table of compose sequences a character at a time, at
// several times the cost once the process has a second thread. Once the display is open, the faces
// matched are opened on a thread of their own, with FreeType's first look at each (which makes its
// first glyph many times slower than the next). The first font the program uses waits for both;
// nothing else of the layer runs on that thread. Any face not expected is matched when first asked
// for, in the program, as it would be without the lookup.
// The glyphs of the expected fonts and of the fonts made by then can be rendered on another thread
// while the window is made and shown, so that the first paint finds them ready. Its caller promises
// that no other thread makes, measures or draws a font meanwhile, and stops and joins it before one
// does: FreeType's faces and the font cache are not shared between threads.
#pragma once

#include <stop_token>
#include <vector>

#include "gdi/font_cache.h"

namespace gdi {

// Starts the lookup's process for the faces of `expected` (their family, weight and slant, whatever
// their size) and the stand-ins of their styles; call it once, at the program's start, while it has
// one thread, before any font is made.
void StartFontLookup(std::vector<FontRequest> expected);

// Opens the faces the lookup found, on a thread of its own; call it once the display is open.
void OpenFacesAhead();

// Makes the fonts of the requests given to StartFontLookup, then renders the glyphs of the letters,
// digits and signs (Windows-1252's 0x20 to 0x7E and 0xA0 to 0xFF) of every font made so far, one
// at a time until all are there or a stop is requested.
void RenderGlyphsAhead(std::stop_token stop);

// How many faces fontconfig has been asked to match; a test shows that a face found ahead is not
// matched again.
long FaceMatchCount();

}  // namespace gdi
