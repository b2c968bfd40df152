// Tells every top-level window that the high-contrast setting has changed, as Windows does when a
// user turns the mode on or off (WM_SETTINGCHANGE for SPI_SETHIGHCONTRAST). Under Wine the tests
// write the mode's Flags into the registry and then run this, so that a running exe reads it again.
#include <windows.h>

int main() {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  return 0;
}
