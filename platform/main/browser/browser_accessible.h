// The page's side of the accessible model: at each wait the module tells the page what changed in
// the dialog's tree, as JSON, through the host import accessible_tree; the page acts on the tree by
// handing the module Accessible events (host/browser/browser_imports.h).
#pragma once

#include <cstdint>
#include <string>

#include "user/accessible_model.h"

namespace host::browser {

// The JSON of the nodes of `tree` changed after version `seen`, with the order of all nodes' ids
// when nodes came or went after it:
//   {"version": V, "focused": ID, "order": [ID, ...], "nodes": [{"id", "parent", "role", "row",
//    "name", "description", "value", "spoken", "bounds": [l, t, r, b], "focusable", "focused", "editable",
//    "caret", "anchor"}, ...]}
// "order" is left out when the nodes are the same ones as at `seen`.
std::string AccessibleTreeJson(const user::accessible::Tree& tree, std::uint64_t seen);

// Attaches the model to the active dialog the first time, and sends the page what changed since the
// last call.
void SendAccessibleChanges();

}  // namespace host::browser
