// The procedure of the program's one window, the main dialog.
#ifndef GRAFEXP_MAIN_DIALOG_H
#define GRAFEXP_MAIN_DIALOG_H

#include <windows.h>

INT_PTR CALLBACK MainDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
