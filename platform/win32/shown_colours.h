// The exe's high-contrast picture, the same as the layer draws in the other builds: while the
// system's high-contrast mode is on, every colour the program's code brings into a device context
// (a pen, a brush, a text or background colour, and the pen and brush a paint starts with) is taken
// to the colour the layer's mapping gives it (gdi/high_contrast.h), in the scheme for the system's
// window-text on window pair, and a curve's pen is drawn two pixels wide. The exe's own imports of
// those calls are pointed at routines that map and then call the system. With the mode off every
// colour passes unchanged, so the program's own picture stays as it is, pixel for pixel.
#pragma once

namespace win32 {

// Declares the program's curve colours to the mapping, reads the system's mode and points the
// exe's imports at the mapping routines. Called once, before WinMain.
void StartDrawingInShownColours();

// Reads the system's mode and pair again; true when the picture to draw has changed, and the
// dialog is to be repainted.
bool FollowSystemContrast();

}  // namespace win32
