// The host's one window, which shows a top-level window's frame.
#pragma once

#include "user/window_tree.h"

namespace user {

// Opens the host window for `topLevel` (its caption as the title, its client size). On failure
// writes one line on standard error, naming the process and the host's reason, and returns false.
bool OpenHostWindow(Window& topLevel);
// Closes the host window if `topLevel` opened it.
void CloseHostWindow(Window& topLevel);

}  // namespace user
