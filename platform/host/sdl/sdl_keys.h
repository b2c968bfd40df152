// Turns SDL's keys into the virtual-key codes that the window half understands, and tells which
// typed text belongs to a shortcut rather than to the edit box.
#pragma once

#include <SDL.h>

namespace host {

// The virtual-key code (VK_*, 'A' to 'Z', '0' to '9') of a key, or 0 for a key the layer ignores.
int VirtualKeyFromSdl(const SDL_Keysym& key);

// Whether text typed while these modifiers are held is a shortcut's and not the person's text.
bool ModifiersSwallowText(Uint16 modifiers);

// The window's own zoom keys: Ctrl with plus (or the key of = and +, where plus is shifted) enlarges,
// Ctrl with minus reduces, Ctrl with 0 goes back to the desktop's factor, on the main keyboard or
// the keypad.
enum class ZoomKey { None, In, Out, Reset };
ZoomKey ZoomKeyOf(const SDL_Keysym& key);

}  // namespace host
