// The number entry parser: turns the text of an edit box into a number. The pupil may type a
// decimal with a point or a comma, a leading minus sign, or a fraction p/q of such numbers. Any
// character outside that alphabet makes the entry read as 0; a zero denominator reads as NaN.
// Numbers are read the same way whatever the process's locale says the decimal separator is.
#include <windows.h>

#include <charconv>
#include <math.h>
#include <string.h>

#include "app/slots.h"
#include "input/entry.h"

// The value of one piece of an entry: an optional '-', then digits with at most one point, with at
// least one digit; the first character that does not fit ends it. A piece without a digit is 0.
// std::from_chars reads exactly this form and, unlike atof, ignores the locale.
static double PieceValue(const char* piece) {
  double value = 0.0;
  std::from_chars(piece, piece + strlen(piece), value, std::chars_format::fixed);
  return value;
}

// Copies characters of `source` into `piece` up to the terminator or `stop`, whichever comes
// first, never more than an entry field holds. Returns where the copy stopped in `source`.
static const char* CopyPiece(const char* source, char stop, char* piece) {
  int length = 0;
  while (source[length] != '\0' && source[length] != stop && length < ENTRY_FIELD_SIZE - 1) {
    piece[length] = source[length];
    length++;
  }
  return source + length;
}

double ParseFraction(const char* text) {
  char numerator[ENTRY_FIELD_SIZE] = {0};
  char denominator[ENTRY_FIELD_SIZE] = {0};
  const char* bar = CopyPiece(text, '/', numerator);
  double divisor;
  if (*bar != '/') return PieceValue(numerator);
  CopyPiece(bar + 1, '\0', denominator);
  divisor = PieceValue(denominator);
  if (divisor == 0.0) return NAN;
  return PieceValue(numerator) / divisor;
}

// Whether the walk of ParseEntry lets this character through.
static int IsEntryCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-';
}

double ParseEntry(char* text) {
  int i;
  for (i = 0; text[i] != '\0'; i++) {
    if (text[i] == ',') text[i] = '.';
    if (!IsEntryCharacter(text[i])) return 0.0;
  }
  return ParseFraction(text);
}
