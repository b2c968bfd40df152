// Getting the fonts ready early. fontconfig's set-up (reading its configuration and its caches)
// and opening the stand-in face take a good part of the program's start and need nothing from the
// window, so they run on a thread of their own while the display connection is made. The first
// font the program uses waits for them to finish; nothing else of the layer runs on that thread.
// The glyphs of the fonts made by then can be rendered on another thread while the window is made
// and shown, so that the first paint finds them ready. Its caller promises that no other thread
// makes, measures or draws a font meanwhile, and stops and joins it before one does: FreeType's
// faces and the font cache are not shared between threads.
#pragma once

#include <stop_token>

namespace gdi {

// Starts the lookup; call it once, at the program's start.
void StartFontLookup();

// Renders the glyphs of the letters, digits and signs (Windows-1252's 0x20 to 0x7E and 0xA0 to
// 0xFF) of every font made so far, one at a time until all are there or a stop is requested.
void RenderGlyphsAhead(std::stop_token stop);

}  // namespace gdi
