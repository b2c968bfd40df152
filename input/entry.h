// Reading the pupil's entries: the number parser and the validation of the shown slots, with the
// reminder notice that names the accepted range.
#ifndef GRAFEXP_ENTRY_H
#define GRAFEXP_ENTRY_H

#include <windows.h>

double ParseEntry(char* text);
double ParseFraction(const char* text);
void ValidateEntries(HWND dialog, RECT client, HDC hdc);
void DrawReminderNotice(HDC hdc, RECT client, const char* firstLine, const char* secondLine);

#endif
