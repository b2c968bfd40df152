// The coordinate frame of the graph, drawn first in every paint: the white panel with rounded
// corners, the two axes with their arrowheads, the ticks with their numbers, the letters X and Y,
// the origin label and the title g(x)=a with its raised exponent. Every position follows from the
// client rectangle's left, top and right alone: vertical positions are fractions of the width.
#include <windows.h>

#include <stdio.h>

#include "draw/draw.h"

// The quantities of the frame for one client rectangle. The levels are kept unrounded, so that
// each position measured from them is truncated once.
typedef struct GraphFrame {
  int width;
  int originX;
  double axisLevel;
  int axisRow;
  double tipLevel;
  int tipRow;
  int numberRow;
} GraphFrame;

static GraphFrame MeasureFrame(RECT rect) {
  GraphFrame frame;
  frame.width = rect.right - rect.left;
  frame.originX = rect.left + frame.width / 2;
  frame.axisLevel = 0.58 * frame.width + rect.top;
  frame.axisRow = (int)frame.axisLevel;
  frame.tipLevel = 0.05 * frame.width + rect.top;
  frame.tipRow = (int)frame.tipLevel;
  frame.numberRow = (int)(frame.axisLevel + 3);
  return frame;
}

static void DrawSegment(HDC hdc, int fromX, int fromY, int toX, int toY) {
  MoveToEx(hdc, fromX, fromY, NULL);
  LineTo(hdc, toX, toY);
}

static void DrawNumber(HDC hdc, int x, int y, int value) {
  char text[12];
  int length = snprintf(text, sizeof text, "%d", value);
  TextOutA(hdc, x, y, text, length);
}

// The white panel behind the graph; the outline takes the paint's default pen.
static void DrawPanel(HDC hdc, RECT rect, const GraphFrame* frame) {
  HBRUSH white = CreateSolidBrush(0xFFFFFF);
  HGDIOBJ kept = SelectObject(hdc, white);
  RoundRect(hdc, rect.left, rect.top, rect.right, (int)(0.8 * frame->width + rect.top), 20, 20);
  SelectObject(hdc, kept);
  DeleteObject(white);
}

static void DrawAxisLines(HDC hdc, RECT rect, const GraphFrame* frame) {
  int x = frame->originX;
  int tipEnd = rect.right - 10;
  DrawSegment(hdc, x, (int)(0.75 * frame->width + rect.top), x, frame->tipRow);
  DrawSegment(hdc, rect.left + 10, frame->axisRow, tipEnd, frame->axisRow);
  DrawSegment(hdc, tipEnd, frame->axisRow, rect.right - 20, (int)(frame->axisLevel - 2));
  DrawSegment(hdc, tipEnd, frame->axisRow, rect.right - 20, (int)(frame->axisLevel + 2));
  DrawSegment(hdc, x, frame->tipRow, x - 2, (int)(frame->tipLevel + 10));
  DrawSegment(hdc, x, frame->tipRow, x + 2, (int)(frame->tipLevel + 10));
}

static void DrawTitle(HDC hdc, RECT rect) {
  TextOutA(hdc, rect.left + 10, rect.top + 10, "g(x)=a", 6);
  TextOutA(hdc, rect.left + 40, rect.top + 6, "x-b", 3);
}

// The ticks at x = 2 and 4 on both sides of the origin, each pair followed by its two numbers.
static void DrawXTicks(HDC hdc, const GraphFrame* frame) {
  int above = (int)(frame->axisLevel - 2);
  int below = (int)(frame->axisLevel + 2);
  int value;
  for (value = 2; value <= 4; value += 2) {
    int offset = 25 * value;
    DrawSegment(hdc, frame->originX + offset, above, frame->originX + offset, below);
    DrawSegment(hdc, frame->originX - offset, above, frame->originX - offset, below);
    DrawNumber(hdc, frame->originX + offset - 3, frame->numberRow, value);
    DrawNumber(hdc, frame->originX - offset - 6, frame->numberRow, -value);
  }
}

// The ticks at y = -2 to 7, 18 pixels a unit; the tick of 0 lies on the x axis and has no number.
static void DrawYTicks(HDC hdc, const GraphFrame* frame) {
  int value;
  for (value = -2; value <= 7; value++) {
    double level = frame->axisLevel - 18 * value;
    DrawSegment(hdc, frame->originX - 2, (int)level, frame->originX + 2, (int)level);
    if (value != 0) DrawNumber(hdc, frame->originX + 3, (int)(level - 5), value);
  }
}

static void DrawAxisLetters(HDC hdc, RECT rect, const GraphFrame* frame) {
  TextOutA(hdc, frame->originX - 7, frame->numberRow, "0", 1);
  TextOutA(hdc, rect.right - 10, frame->axisRow, "X", 1);
  TextOutA(hdc, frame->originX + 5, (int)(0.04 * frame->width + rect.top), "Y", 1);
}

void DrawAxes(HDC hdc, RECT rect) {
  GraphFrame frame = MeasureFrame(rect);
  HFONT font;
  HGDIOBJ kept;

  DrawPanel(hdc, rect, &frame);
  DrawAxisLines(hdc, rect, &frame);

  font = CreateLabelFont(12);
  kept = SelectObject(hdc, font);
  SetBkColor(hdc, 0xFFFFFF);
  DrawTitle(hdc, rect);
  SelectObject(hdc, kept);
  DeleteObject(font);

  font = CreateLabelFont(10);
  kept = SelectObject(hdc, font);
  SetBkColor(hdc, 0xFFFFFF);
  DrawXTicks(hdc, &frame);
  DrawYTicks(hdc, &frame);
  DrawAxisLetters(hdc, rect, &frame);
  SelectObject(hdc, kept);
  DeleteObject(font);
}
