// The dialog's accessible tree in the exe, as it stands now: the accessible model's tree, fed from
// the system's own windows and from the text the dialog's last paint drew.
#pragma once

#include <windows.h>

#include "user/accessible_model.h"

namespace win32 {

// Rebuilt when the dialog or a control received a message since the last call (MarkTreeStale),
// its versions following the last tree built for the dialog; else the tree built last, so that a
// caller may hold on to its nodes while it makes calls of its own that read it.
const user::accessible::Tree& CurrentTree(HWND dialog);

// Something may have changed: the next CurrentTree rebuilds.
void MarkTreeStale();
// Whether a message to the dialog or a control can change what the tree says: every message but
// the queries that the tree's building and the clients' calls make themselves.
bool MayChangeTree(UINT message);

// The node of `tree` with this id, or null.
const user::accessible::Node* FindTreeNode(const user::accessible::Tree& tree, std::uint32_t id);

// Forgets the dialog's tree.
void ForgetTree(HWND dialog);

}  // namespace win32
