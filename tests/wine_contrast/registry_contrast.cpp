// The high-contrast mode read from where Windows keeps it for the user, the Flags value of
// HKCU\Control Panel\Accessibility\HighContrast (a decimal number). Wine stores that value but its
// SystemParametersInfo always reports the mode off, so the tests' copy of the exe, otherwise the
// same, learns the mode from here.
#include <windows.h>

#include <cstdlib>

#include "win32/system_contrast.h"

namespace win32 {

bool SystemHighContrastOn() {
  char flags[16] = "";
  DWORD size = sizeof flags - 1;
  if (RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Accessibility\\HighContrast", "Flags", RRF_RT_REG_SZ, nullptr,
                   flags, &size) != ERROR_SUCCESS) {
    return false;
  }
  return (std::strtoul(flags, nullptr, 10) & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace win32
