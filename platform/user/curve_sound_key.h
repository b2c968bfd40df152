// The key that plays the graph's curves as sound: F2, which the dialog itself leaves unused, which
// types nothing in an entry box, and which screen readers pass on to the program. The graph is the
// band of the dialog's frame above its controls.
#pragma once

#include <windows.h>

#include "host/host.h"

namespace user {

inline constexpr int kCurveSoundKey = VK_F2;

// Takes the sound key's events for `dialog`: a press (not a repeat while it is held) plays the
// curves drawn in the dialog's graph band, as the last paint left it, on the host. Returns whether
// the event was the sound key's, which then goes no further.
bool PlayCurvesOnSoundKey(HWND dialog, const host::Event& event);

}  // namespace user
