// The main dialog's procedure: the paint pipeline, and the commands of the six slot buttons and of
// Escape. It keeps nothing across messages; the slot table is the whole state.
#include "app/main_dialog.h"

#include "app/slots.h"
#include "draw/draw.h"
#include "input/entry.h"

// The slot whose button has this identifier, or -1 when it is not a slot button.
static int SlotOfButton(int id) {
  int slot;
  for (slot = 0; slot < SLOT_COUNT; slot++) {
    if (g_slotButtonIds[slot] == id) return slot;
  }
  return -1;
}

// Draws the whole picture from the slot table, each step over what the one before drew.
static void PaintDialog(HWND hwnd) {
  PAINTSTRUCT ps;
  RECT client;
  HDC hdc = BeginPaint(hwnd, &ps);
  // The erase inside BeginPaint leaves the system's window-text colour in the device context (white
  // with high-contrast colours); the graph, the notice and the panel are white boxes whose text is
  // black in every colour scheme, so the paint sets black itself rather than inherit it.
  SetTextColor(hdc, 0x000000);
  GetClientRect(hwnd, &client);
  DrawAxes(hdc, client);
  ValidateEntries(hwnd, client, hdc);
  PlotCurves(hdc, client);
  DrawProperties(hdc, client);
  EndPaint(hwnd, &ps);
}

// Shows a hidden slot or hides a shown one, and repaints the whole client area before returning.
static void ToggleSlot(HWND hwnd, int slot) {
  RECT client;
  g_slots[slot].shown = g_slots[slot].shown ? 0 : 1;
  GetClientRect(hwnd, &client);
  InvalidateRect(hwnd, &client, TRUE);
  UpdateWindow(hwnd);
}

static void HandleCommand(HWND hwnd, int id) {
  int slot;
  if (id == IDCANCEL) {
    EndDialog(hwnd, IDCANCEL);
    return;
  }
  slot = SlotOfButton(id);
  if (slot >= 0) ToggleSlot(hwnd, slot);
}

INT_PTR CALLBACK MainDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_PAINT:
      PaintDialog(hwnd);
      return 0;
    case WM_COMMAND:
      HandleCommand(hwnd, LOWORD(wParam));
      return 0;
  }
  return 0;
}
