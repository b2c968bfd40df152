// The keyboard focus, the mouse capture and the keys held down, as host events left them.
#pragma once

#include <windows.h>

#include "host/host.h"

namespace user {

// Takes the state of the keys from a key event: the key itself, and Shift, Ctrl and Alt.
void NoteKeyEvent(const host::Event& event);
bool IsKeyDown(int virtualKey);

// Called before a window is destroyed: a focus or capture inside it is dropped without messages,
// as the window can no longer answer them.
void ForgetWindowInput(HWND window);

}  // namespace user
