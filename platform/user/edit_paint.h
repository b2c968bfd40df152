// How an edit box draws its line of text: only the bytes that are in view, the selection in the
// highlight colours while the box has the focus, and otherwise the caret.
#pragma once

#include <windows.h>

#include "user/edit_buffer.h"

namespace user {

// Draws `buffer`'s visible text from the left edge of `area`, centred in its height, with the font
// selected into `dc`; `widths` are that font's. Draws nothing outside the DC's clip.
void PaintEditText(HDC dc, const EditBuffer& buffer, const CharWidths& widths, RECT area, bool focused);

}  // namespace user
