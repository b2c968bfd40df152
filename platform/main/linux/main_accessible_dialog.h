// The Linux program's source of the dialog for its accessibility module: the accessible model
// (user/accessible_model.h) of the dialog shown, read as the module's nodes. The model starts
// keeping what the dialog draws only when this is first asked, that is once the module listens.
#pragma once

#include <optional>

#include "host/accessibility/accessibility_loader.h"

std::optional<host::AccessibleDialogData> ReadAccessibleDialog();
