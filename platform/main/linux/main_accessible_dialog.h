// The Linux program's source of the dialog for its accessibility module: the accessible model
// (user/accessible_model.h) of the dialog shown, handed to the module as the nodes of its C
// boundary. The model starts keeping what the dialog draws only when this is first asked, that is
// once the module listens.
#pragma once

#include "host/accessibility/accessibility_loader.h"
#include "user/accessible_tree.h"

// A host::AccessibleDialogSource: the tree of the dialog shown, rebuilt, handed on as below.
void PublishAccessibleModel(const host::AccessibleWindowPlace& place, GrafexpAccessibilityPublish publish);

// Hands `tree` to `publish` as the module's snapshot, its rectangles placed as `place` says, with the
// model's versions, by which the module tells which nodes changed.
void PublishAccessibleTree(const user::accessible::Tree& tree, const host::AccessibleWindowPlace& place,
                           GrafexpAccessibilityPublish publish);
