// A memory device context over a 32-bit top-down DIB: what a drawing test draws into and reads
// back, pixel by pixel, through the same calls that a Windows program would use.
#pragma once

#include <windows.h>

class Canvas {
 public:
  // A canvas of width x height pixels, every pixel `background` to start with.
  Canvas(int width, int height, COLORREF background = RGB(0xC0, 0xC0, 0xC0));
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  RECT rect() const { return RECT{0, 0, width_, height_}; }

  // The colour at (x, y); CLR_INVALID outside the canvas.
  COLORREF Pixel(int x, int y) const;
  // How many pixels inside `area` have exactly this colour.
  int Count(COLORREF color, RECT area) const;
  int Count(COLORREF color) const { return Count(color, rect()); }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  const DWORD* bits_ = nullptr;
};
