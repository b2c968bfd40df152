// The MSAA objects of the dialog's accessible tree: the dialog's client object is the tree's root,
// and each node with children of its own (a row, the properties panel) is an object too. A node
// the paint drew with no children (the graph, the notice, the instructions, a sentence of the
// panel) is a simple element of its parent, addressed by its child id, 1 for the first child; a
// node that is a real control is that control's own client object.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <cstdint>

namespace win32 {

// The object of the node with this id (the root's id for the dialog's client object); the caller
// owns the reference.
IAccessible* CreateNodeAccessible(HWND dialog, std::uint32_t node);

// The child id by which the node is addressed in its parent's object, or 0 where it is none.
long ChildIdOf(HWND dialog, std::uint32_t node);

}  // namespace win32
