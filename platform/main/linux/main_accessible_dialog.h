// The Linux program's source of the dialog for its accessibility module: the accessible model
// (user/accessible_model.h) of the dialog shown, handed to the module as the nodes of its C
// boundary. The model starts keeping what the dialog draws only when this is first asked, that is
// once the module listens.
#pragma once

#include "host/accessibility/accessibility_loader.h"

// A host::AccessibleDialogSource.
void PublishAccessibleModel(const host::AccessibleWindowPlace& place, GrafexpAccessibilityPublish publish);
