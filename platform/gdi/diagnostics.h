// What the drawing layer can tell a test about the objects a program made: how many drawing objects
// are alive, and how often a device context was let go while still holding one of them. Reading
// both before and after a paint proves that it deletes what it creates and deselects it first.
#pragma once

namespace gdi {

// Pens, brushes, fonts, bitmaps and regions created and not yet deleted. Stock objects and the
// system colour brushes are not counted.
int LiveObjectCount();

// Device contexts open now (window DCs not yet closed, memory DCs not yet deleted).
int LiveDeviceContextCount();

// How many times CloseWindowDC or DeleteDC released a device context in which a pen, brush, font
// or bitmap that is not a stock object was still selected.
int ReleasesWithObjectSelected();

}  // namespace gdi
