// The curves a^(x-b) of the shown slots, one polyline each in the slot's colour, slot 1 first so
// that a later slot's curve lies over an earlier one's. One sample per pixel column, x from -4 to
// 3.96; a sample is drawn only while its height lies between 100 pixels below and 125 pixels
// above the x axis, and a skipped sample does not break the line.
#include <windows.h>

#include <float.h>
#include <math.h>

#include "app/slots.h"
#include "draw/draw.h"

#define FIRST_SAMPLE (-100)
#define LAST_SAMPLE 99
#define X_STEP 0.04  // one pixel column: 25 pixels a unit of x
#define PIXELS_PER_Y_UNIT 18.0
#define LOWEST_HEIGHT (-100.0)
#define HIGHEST_HEIGHT 125.0f

// Draws one slot's polyline from the x-axis row: the first drawn sample is a move, every later
// one a line, so a run of skipped samples is bridged.
static void PlotSlot(HDC hdc, const FunctionSlot* slot, int originX, int axisRow) {
  int started = 0;
  int i;
  for (i = FIRST_SAMPLE; i <= LAST_SAMPLE; i++) {
    double exponent = i * X_STEP - (double)slot->b;
    double height = pow((double)slot->a, exponent) * PIXELS_PER_Y_UNIT;
    float stored;
    int row;
    // Not a number, too low, or beyond a float (which would store as infinity): not drawn.
    if (height != height || height < LOWEST_HEIGHT || height > FLT_MAX) continue;
    stored = (float)height;
    if (stored > HIGHEST_HEIGHT) continue;
    row = (int)(axisRow - (double)stored);
    if (started) {
      LineTo(hdc, originX + i, row);
    } else {
      MoveToEx(hdc, originX + i, row, NULL);
      started = 1;
    }
  }
}

void PlotCurves(HDC hdc, RECT rect) {
  int width = rect.right - rect.left;
  int originX = rect.left + width / 2;
  int axisRow = (int)(0.58 * width + rect.top);
  int n;
  for (n = 0; n < SLOT_COUNT; n++) {
    HPEN pen;
    HGDIOBJ kept;
    if (!g_slots[n].shown) continue;
    pen = CreatePen(PS_SOLID, 1, g_slotColors[n]);
    kept = SelectObject(hdc, pen);
    PlotSlot(hdc, &g_slots[n], originX, axisRow);
    SelectObject(hdc, kept);
    DeleteObject(pen);
  }
}
