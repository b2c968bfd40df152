// Canvas: a memory device context with a DIB section selected, read back through its bits.
#include "canvas.h"

#include "support/picture_reading.h"

Canvas::Canvas(int width, int height, COLORREF background) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc_ = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  previousBitmap_ = SelectObject(dc_, bitmap_);
  bits_ = static_cast<const DWORD*>(bits);
  // A DIB pixel is 0x00RRGGBB, the byte order of RGBQUAD.
  const DWORD pixel = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
  auto* writable = static_cast<DWORD*>(bits);
  for (int i = 0; i < width * height; ++i) writable[i] = pixel;
}

Canvas::~Canvas() {
  SelectObject(dc_, previousBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

COLORREF Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const DWORD p = bits_[y * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Canvas::Count(COLORREF color, RECT area) const {
  return CountColor([this](int x, int y) { return Pixel(x, y); }, color, area);
}
