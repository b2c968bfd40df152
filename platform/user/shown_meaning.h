// The dialog's meaning as its picture shows it now: in the high-contrast picture each row's curve
// colour and colour word are that picture's (gdi/high_contrast.h), so that what assistive
// technology finds drawn, and says of it, is what a pupil sees; otherwise the declaration as it is.
#pragma once

#include "app/dialog_meaning.h"

namespace user {

// Tells the drawing layer which colours are the declared curves' (at start, with the declaration).
void DeclareCurvesToDrawing(const DialogMeaning& meaning);

// `declared`, or a copy of it in the colours shown now; the copy is valid until the next call.
const DialogMeaning& InShownColours(const DialogMeaning& declared);

}  // namespace user
