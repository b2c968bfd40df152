// The properties panel at the bottom of the client area: the asymptote, the zeros, whether the
// function increases or decreases and, when b is not 0, the horizontal shift of its graph against
// a^x. It is drawn once for each shown slot at the same place, each time over a freshly filled
// frame, so the highest-numbered shown slot's panel is the one left visible. Texts are
// Windows-1252: \xE1 is a-acute, \xED i-acute, \xF3 o-acute.
#include <windows.h>

#include <string.h>

#include "app/slots.h"
#include "draw/draw.h"

#define LINE_BUFFER_SIZE 152  // the longest line, 31 + 9 + 15 characters, fits with room

static const char g_asymptoteLine[] = "- La funci\xF3n tiene as\xEDntota horizontal en y = 0.";
static const char g_zerosLine[] = "- La funci\xF3n no tiene ceros.";
static const char g_increasingLine[] = "- La funci\xF3n es creciente.";
static const char g_decreasingLine[] = "- La funci\xF3n es decreciente.";
static const char g_shiftLine[] = "- La gr\xE1" "fica de la funci\xF3n g(x)=a     es un";
static const char g_shiftExponent[] = "x-b";
static const char g_amountStart[] = "  dezplazamiento horizontal de ";
static const char g_amountEnd[] = " unidades hacia";
static const char g_leftSide[] = "  la izquierda de f(x)=a";
static const char g_rightSide[] = "  la derecha de f(x)=a";
static const char g_sideExponent[] = "x";

static void WriteText(HDC hdc, int x, int y, const char* text) {
  TextOutA(hdc, x, y, text, (int)strlen(text));
}

// The rounded frame, outlined in black and filled with the paint's current brush, which is white:
// the fill erases the panel of an earlier slot.
static void DrawPanelFrame(HDC hdc, RECT client) {
  HPEN black = CreatePen(PS_SOLID, 1, 0);
  HGDIOBJ kept = SelectObject(hdc, black);
  RoundRect(hdc, client.left + 5, client.bottom - 115, client.right - 5, client.bottom - 2, 10, 10);
  SelectObject(hdc, kept);
  DeleteObject(black);
}

// Lines 4 to 6: the graph of a^(x-b) is that of a^x moved by the b box's text, left or right.
static void DrawShift(HDC hdc, RECT client, const FunctionSlot* slot) {
  char line[LINE_BUFFER_SIZE];
  int x = client.left + 7;
  int bottom = client.bottom;
  WriteText(hdc, x, bottom - 65, g_shiftLine);
  WriteText(hdc, client.left + 156, bottom - 70, g_shiftExponent);
  strcpy(line, g_amountStart);
  strncat(line, slot->bText, ENTRY_FIELD_SIZE - 1);  // the field's last byte may not be a zero
  strcat(line, g_amountEnd);
  WriteText(hdc, x, bottom - 50, line);
  WriteText(hdc, x, bottom - 35, slot->b < 0.0f ? g_leftSide : g_rightSide);
  WriteText(hdc, client.left + 111, bottom - 39, g_sideExponent);
}

static void DrawSlotProperties(HDC hdc, RECT client, const FunctionSlot* slot) {
  int x = client.left + 7;
  int bottom = client.bottom;
  DrawPanelFrame(hdc, client);
  WriteText(hdc, x, bottom - 110, g_asymptoteLine);
  WriteText(hdc, x, bottom - 95, g_zerosLine);
  WriteText(hdc, x, bottom - 80, slot->a >= 1.0f ? g_increasingLine : g_decreasingLine);
  if (slot->b != 0.0f) DrawShift(hdc, client, slot);
}

void DrawProperties(HDC hdc, RECT client) {
  HFONT font = CreateLabelFont(12);
  HGDIOBJ kept = SelectObject(hdc, font);
  int n;
  SetBkColor(hdc, 0xFFFFFF);
  for (n = 0; n < SLOT_COUNT; n++) {
    if (g_slots[n].shown) DrawSlotProperties(hdc, client, &g_slots[n]);
  }
  SelectObject(hdc, kept);
  DeleteObject(font);
}
