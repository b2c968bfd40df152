// The lines of the properties panel where they should stand in the dialog's client area, each in
// the label font of height 12, for comparing a drawn panel with the expected one.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "graph_pixels.h"

// The dialog's client area: L = 0, R = 281, B = 479, so the lines stand on rows 369 to 444.
inline constexpr RECT kClient{0, 0, 281, 479};
// Inside the frame, clear of its rounded corners: where the lines are compared.
inline constexpr RECT kInside{7, 368, 271, 473};

inline const PlacedText kAsymptote{"- La funci\xF3n tiene as\xEDntota horizontal en y = 0.", 7, 369, 12};
inline const PlacedText kNoZeros{"- La funci\xF3n no tiene ceros.", 7, 384, 12};
inline const PlacedText kIncreasing{"- La funci\xF3n es creciente.", 7, 399, 12};
inline const PlacedText kDecreasing{"- La funci\xF3n es decreciente.", 7, 399, 12};
inline const PlacedText kGraphOf{"- La gr\xE1" "fica de la funci\xF3n g(x)=a     es un", 7, 414, 12};
inline const PlacedText kGraphExponent{"x-b", 156, 409, 12};
inline const PlacedText kToTheLeft{"  la izquierda de f(x)=a", 7, 444, 12};
inline const PlacedText kToTheRight{"  la derecha de f(x)=a", 7, 444, 12};
inline const PlacedText kSideExponent{"x", 111, 440, 12};

// Succeeds when the panel's inside shows exactly these lines, drawn in this order on white: a line
// that should not be there shows as ink where the expected picture is white.
inline testing::AssertionResult PanelShows(const PixelReader& actual, std::initializer_list<PlacedText> lines) {
  Canvas expected(kClient.right, kClient.bottom, kWhite);
  DrawTexts(expected.dc(), lines);
  if (InkCount(PixelsOf(expected), kInside) == 0) return testing::AssertionFailure() << "the label font draws nothing";
  return SameArea(actual, PixelsOf(expected), kInside);
}
