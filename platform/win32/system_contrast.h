// Whether the system's high-contrast mode is on now, as the exe learns it. It is read at start and
// again whenever the system's settings or colours change.
#pragma once

namespace win32 {

bool SystemHighContrastOn();

}  // namespace win32
