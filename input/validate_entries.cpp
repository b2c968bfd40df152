// The validation step of every paint: reads the twelve edit boxes into the slot table, parses all
// of them, and switches off each shown slot whose a or b lies outside its accepted range, drawing
// the reminder notice that names the range. Slots that are not shown are refreshed but not tested.
#include <windows.h>

#include "app/slots.h"
#include "input/entry.h"

// Only the first nine characters of a box are read: the count includes the terminator, and it is
// one less than the field, so the field's last byte stays zero.
#define ENTRY_READ_COUNT (ENTRY_FIELD_SIZE - 1)

static const char g_aNoticeFirst[] = "Recuerde que debe introducir un valor de a ";
static const char g_aNoticeSecond[] = "perteneciente a (0;15].";
static const char g_bNoticeFirst[] = "Recuerde que debe introducir un valor de b ";
static const char g_bNoticeSecond[] = "perteneciente a [-3;3].";

// a must lie in (0;15] and not be 1, tested in single precision; NaN fails every comparison.
static int IsGoodA(const FunctionSlot* slot) {
  return slot->aText[0] != '\0' && slot->a > 0.0f && slot->a <= 15.0f && slot->a != 1.0f;
}

// b must lie in [-3;3]; an empty box is refused although it reads as 0.
static int IsGoodB(const FunctionSlot* slot) {
  return slot->bText[0] != '\0' && slot->b >= -3.0f && slot->b <= 3.0f;
}

// All a boxes first, then all b boxes, each into its slot's field.
static void ReadEntryBoxes(HWND dialog) {
  int slot;
  for (slot = 0; slot < SLOT_COUNT; slot++) {
    GetDlgItemTextA(dialog, g_slotAIds[slot], g_slots[slot].aText, ENTRY_READ_COUNT);
  }
  for (slot = 0; slot < SLOT_COUNT; slot++) {
    GetDlgItemTextA(dialog, g_slotBIds[slot], g_slots[slot].bText, ENTRY_READ_COUNT);
  }
}

void ValidateEntries(HWND dialog, RECT client, HDC hdc) {
  int slot;
  ReadEntryBoxes(dialog);
  for (slot = 0; slot < SLOT_COUNT; slot++) {
    FunctionSlot* current = &g_slots[slot];
    current->a = (float)ParseEntry(current->aText);
    current->b = (float)ParseEntry(current->bText);
    if (!current->shown) continue;
    if (!IsGoodA(current)) {
      current->shown = 0;
      DrawReminderNotice(hdc, client, g_aNoticeFirst, g_aNoticeSecond);
    }
    if (!IsGoodB(current)) {
      current->shown = 0;
      DrawReminderNotice(hdc, client, g_bNoticeFirst, g_bNoticeSecond);
    }
  }
}
