// BitBlt from the window's own device context reads what the window shows, its children included.
#include "win32/client_pixels.h"

#include <algorithm>

namespace win32 {

// Blits the client area through a memory DC into a DIB section, then copies the pixels into the
// returned vector. An empty client area or a failed CreateDIBSection gives no pixels and zero
// width and height.
ClientPixels ReadClientPixels(HWND dialog) {
  ClientPixels read;
  RECT client;
  GetClientRect(dialog, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return read;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // Negative for a top-down DIB: row 0 is the top one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(dialog);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib && bits) {
    HGDIOBJ kept = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may batch the blit, so it is flushed before the bits are read directly.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    read.pixels.resize(static_cast<size_t>(width) * height);
    // The top byte is cleared: 0xFF123456 becomes 0x00123456.
    std::transform(source, source + read.pixels.size(), read.pixels.begin(),
                   [](std::uint32_t pixel) { return pixel & 0xFFFFFFu; });
    read.width = width;
    read.height = height;
    // A bitmap still selected into a DC cannot be deleted.
    SelectObject(memory, kept);
    DeleteObject(dib);
  }
  DeleteDC(memory);
  ReleaseDC(dialog, screen);
  return read;
}

}  // namespace win32
