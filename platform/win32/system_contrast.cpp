// The system's high-contrast mode as Windows reports it to every program.
#include "win32/system_contrast.h"

#include <windows.h>

namespace win32 {

bool SystemHighContrastOn() {
  HIGHCONTRASTA mode{sizeof mode, 0, nullptr};
  return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof mode, &mode, 0) && (mode.dwFlags & HCF_HIGHCONTRASTON);
}

}  // namespace win32
