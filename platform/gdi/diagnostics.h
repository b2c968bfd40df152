// What the drawing layer can tell a test about the objects a program made: how many drawing objects
// are alive, and how often a device context was let go while still holding one of them. Reading
// both before and after a paint proves that it deletes what it creates and deselects it first.
// It also counts the pixels it writes, so that a benchmark can tell how much a paint draws.
#pragma once

#include <cstdint>

namespace gdi {

// Pens, brushes, fonts, bitmaps and regions created and not yet deleted. Stock objects and the
// system colour brushes are not counted.
int LiveObjectCount();

// Device contexts open now (window DCs not yet closed, memory DCs not yet deleted).
int LiveDeviceContextCount();

// How many times CloseWindowDC or DeleteDC released a device context in which a pen, brush, font
// or bitmap that is not a stock object was still selected.
int ReleasesWithObjectSelected();

// Pixels written by drawing since the program started, each as often as it was written: fills,
// lines, text (every pixel of each glyph's box) and inverted dots.
std::uint64_t PixelsWritten();

}  // namespace gdi
