// The dialog's accessible tree in the exe: the accessible model's own tree (user/accessible_tree.h),
// worked out from the program's declaration of what the dialog means and a snapshot filled from
// the system's windows, the text the dialog's last paint drew and the pixels it left.
#pragma once

#include <windows.h>

#include "user/accessible_tree.h"

namespace win32 {

// The dialog as it stands: its controls and focus from the system, the last paint's text, and its
// frame as last kept (KeepFrame); the snapshot's frame points into that keeping.
user::accessible::DialogSnapshot SnapshotOfDialog(HWND dialog);

// Keeps the client area's pixels as the screen shows them now, for the graph's description.
void KeepFrame(HWND dialog);

// Rebuilt when the dialog or a control received a message since the last call (MarkTreeStale),
// its versions following the last tree built for the dialog; else the tree built last, so that a
// caller may hold on to its nodes while it makes calls of its own that read it.
const user::accessible::Tree& CurrentTree(HWND dialog);

// The node of the tree that stands for this control, or null.
const user::accessible::Node* NodeOfWindow(HWND dialog, HWND control);

// Something may have changed: the next CurrentTree rebuilds.
void MarkTreeStale();
// Whether a message to the dialog or a control can change what the tree says: every message but
// the queries that the tree's building and the clients' calls make themselves.
bool MayChangeTree(UINT message);

// Forgets the dialog's tree and frame.
void ForgetTree(HWND dialog);

}  // namespace win32
