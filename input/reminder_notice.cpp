// The reminder notice: a white box in a thin black frame, laid across the graph's horizontal axis,
// with two lines that name the accepted range of an entry. Its vertical place follows the width of
// the client area; its size does not.
#include <windows.h>

#include <string.h>

#include "draw/draw.h"
#include "input/entry.h"

void DrawReminderNotice(HDC hdc, RECT client, const char* firstLine, const char* secondLine) {
  HFONT font = CreateLabelFont(12);
  HGDIOBJ previousFont = SelectObject(hdc, font);
  int width = client.right - client.left;
  double reference = width * 0.6 + client.top;
  SetBkColor(hdc, 0xFFFFFF);
  // The box takes the device context's own pen and brush: the paint's black pen and white brush.
  Rectangle(hdc, client.left + 5, (int)(reference - 30), client.left + 276, (int)(reference + 5));
  TextOutA(hdc, client.left + 8, (int)(reference - 27), firstLine, (int)strlen(firstLine));
  TextOutA(hdc, client.left + 8, (int)(reference - 15), secondLine, (int)strlen(secondLine));
  SelectObject(hdc, previousFont);
  DeleteObject(font);
}
