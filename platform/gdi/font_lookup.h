// Starting the font lookup early. fontconfig's set-up (reading its configuration and its caches)
// and opening the stand-in face take a good part of the program's start and need nothing from the
// window, so they run on a thread of their own while the display connection is made. The first
// font the program uses waits for them to finish; nothing else of the layer runs on that thread.
#pragma once

namespace gdi {

// Starts the lookup; call it once, at the program's start.
void StartFontLookup();

}  // namespace gdi
