// The whole state of the program: one slot for each of the six function rows of the dialog, the
// colour of each row's curve, and the controls that belong to each row.
#ifndef GRAFEXP_SLOTS_H
#define GRAFEXP_SLOTS_H

#include <windows.h>

#define SLOT_COUNT 6
#define ENTRY_FIELD_SIZE 11

typedef struct FunctionSlot {
  int shown;                      // 1 while the curve and the properties are drawn, else 0
  char aText[ENTRY_FIELD_SIZE];   // the a box as read at the last paint, commas made points
  char bText[ENTRY_FIELD_SIZE];   // the b box, likewise
  float a;                        // the base parsed from aText
  float b;                        // the horizontal shift parsed from bText
} FunctionSlot;

extern FunctionSlot g_slots[SLOT_COUNT];
extern const COLORREF g_slotColors[SLOT_COUNT];

// Control identifiers of each slot's button, a box and b box, in slot order.
extern const int g_slotButtonIds[SLOT_COUNT];
extern const int g_slotAIds[SLOT_COUNT];
extern const int g_slotBIds[SLOT_COUNT];

#endif
