// The entry point: shows the main dialog until the pupil closes it.
#include <windows.h>

#include "app/main_dialog.h"
#include "res/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  (void)previous;
  (void)commandLine;
  (void)showCommand;
  // -1 means the dialog could not be created at all: that is no normal end, so it must not exit 0.
  if (DialogBoxParamA(instance, MAKEINTRESOURCE(IDD_MAIN), NULL, MainDlgProc, 0) == -1) return 1;
  return 0;
}
