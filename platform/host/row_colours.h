// The colours in which the graph band's pixels show the curves of the dialog's rows, first to
// sixth, with the Spanish word for each: the program's own, or the high-contrast picture's while
// the system asks for it (gdi/high_contrast.h). The layer reads the graph by these (which curve
// sounds first, which rows a screen reader is told are drawn); the program's own tables are not read.
#pragma once

#include "gdi/high_contrast.h"
#include "gdi/row_palette.h"

namespace host {

using gdi::RowColour;

inline const gdi::RowColours& ShownRowColours() { return gdi::ShownRowColours(); }

}  // namespace host
