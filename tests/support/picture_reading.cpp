// Counting a colour, pixel by pixel through the picture's own reader.
#include "support/picture_reading.h"

int CountColor(const PixelReader& pixel, COLORREF color, RECT area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += pixel(x, y) == color;
  }
  return count;
}
