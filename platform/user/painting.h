// Painting a window tree: which windows need WM_PAINT, and the device contexts handed out on them.
#pragma once

#include <windows.h>

namespace user {

// Sends WM_PAINT to `window` when it is shown and its update region is not empty, then does the
// same for its children in order, so children are painted over their parent.
void PaintTree(HWND window);

// Closes the device contexts that GetDC handed out on `window` and that were not released.
void CloseWindowDCs(HWND window);

}  // namespace user
