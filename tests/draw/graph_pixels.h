// Helpers of the graph's drawing tests: the slot table set by hand, expected text drawn on a
// reference canvas in the label font's request written out, pixel areas compared between two pictures, and a
// record of the drawing objects that a device context holds, to prove a routine leaves none behind.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>

#include "support/canvas.h"

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);  // a canvas before anything is drawn

using PixelReader = std::function<COLORREF(int x, int y)>;

inline PixelReader PixelsOf(const Canvas& canvas) {
  return [&canvas](int x, int y) { return canvas.Pixel(x, y); };
}

// Every slot hidden and zero, as at program start.
void ClearSlots();
// Slot `number` (1 to 6) shown with these values, as the paint's validation would leave it.
void ShowSlot(int number, float a, float b, const char* bText = "");

// A text where a routine should have drawn it, in the label font of `fontHeight`.
struct PlacedText {
  const char* text;
  int x;
  int y;
  int fontHeight;
};

// Draws the texts in this order, each in its label font on a white background.
void DrawTexts(HDC dc, std::initializer_list<PlacedText> texts);
// The character cells that `text` covers when drawn on `dc`.
RECT TextCell(HDC dc, const PlacedText& text);

// Succeeds when the two pictures agree on every pixel of `area`; otherwise names the first pixel
// that differs and how many do.
testing::AssertionResult SameArea(const PixelReader& actual, const PixelReader& expected, RECT area);
// How many pixels of `area` are neither white nor the canvas's grey: ink of text or lines.
int InkCount(const PixelReader& pixels, RECT area);

// The drawing objects alive in the layer and the ones selected into a device context.
struct HeldObjects {
  int live;
  HGDIOBJ pen;
  HGDIOBJ brush;
  HGDIOBJ font;
  bool operator==(const HeldObjects&) const = default;
};
HeldObjects ObjectsOf(HDC dc);
void PrintTo(const HeldObjects& objects, std::ostream* out);
