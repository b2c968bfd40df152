// The slot table, zero at start and never reset, and the constant tables that go with it.
#include "app/slots.h"

#include "res/resource.h"

FunctionSlot g_slots[SLOT_COUNT];

const COLORREF g_slotColors[SLOT_COUNT] = {
    0x000000FF,  // slot 1: red
    0x0000FF00,  // slot 2: green
    0x00FF00FF,  // slot 3: magenta
    0x00800000,  // slot 4: navy
    0x00800080,  // slot 5: purple
    0x0080FF00,  // slot 6: spring green
};

const int g_slotButtonIds[SLOT_COUNT] = {IDC_SHOW_1, IDC_SHOW_2, IDC_SHOW_3, IDC_SHOW_4, IDC_SHOW_5, IDC_SHOW_6};
const int g_slotAIds[SLOT_COUNT] = {IDC_A_1, IDC_A_2, IDC_A_3, IDC_A_4, IDC_A_5, IDC_A_6};
const int g_slotBIds[SLOT_COUNT] = {IDC_B_1, IDC_B_2, IDC_B_3, IDC_B_4, IDC_B_5, IDC_B_6};
