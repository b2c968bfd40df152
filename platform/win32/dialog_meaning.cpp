// A control's row and part from its identifier in the program's tables of the rows' controls.
#include "win32/dialog_meaning.h"

#include "app/slots.h"
#include "user/accessible_names.h"

namespace win32 {

ControlMeaning MeaningOfControl(HWND control) {
  const int id = GetDlgCtrlID(control);
  for (int slot = 0; slot < SLOT_COUNT; slot++) {
    const int row = slot + 1;
    if (id == g_slotAIds[slot]) return {ControlKind::EntryBox, row, user::accessible::RowBaseBoxName(row)};
    if (id == g_slotBIds[slot]) return {ControlKind::EntryBox, row, user::accessible::RowShiftBoxName(row)};
    if (id == g_slotButtonIds[slot]) return {ControlKind::Button, row, user::accessible::RowButtonName(row)};
  }
  return {};
}

}  // namespace win32
