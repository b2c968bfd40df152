// The drawing program: renders every case of the table into a 32-bit top-down DIB section and
// writes the bits to the file named on the command line, case after case, each behind a line
// "case <name> <width> <height>". The same source is built against the Windows build's libraries
// and against the layer, so the two files can be compared byte for byte.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "drawing_cases.h"

namespace {

bool WriteCase(std::FILE* out, const DrawingCase& drawing) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = drawing.width;
  info.bmiHeader.biHeight = -drawing.height;  // negative: rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !bitmap || !bits) return false;
  HGDIOBJ kept = SelectObject(dc, bitmap);
  const auto pixelCount = static_cast<std::size_t>(drawing.width) * static_cast<std::size_t>(drawing.height);
  // A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
  const DWORD ground = (GetRValue(drawing.ground) << 16) | (GetGValue(drawing.ground) << 8) | GetBValue(drawing.ground);
  auto* pixels = static_cast<DWORD*>(bits);
  for (std::size_t i = 0; i < pixelCount; ++i) pixels[i] = ground;
  drawing.draw(dc, drawing.parameter);
  std::fprintf(out, "case %s %d %d\n", drawing.name, drawing.width, drawing.height);
  const bool written = std::fwrite(bits, sizeof(DWORD), pixelCount, out) == pixelCount;
  SelectObject(dc, kept);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  int count = 0;
  const DrawingCase* cases = DrawingCases(&count);
  for (int i = 0; i < count; ++i) {
    if (!WriteCase(out, cases[i])) {
      std::fprintf(stderr, "case %s could not be drawn\n", cases[i].name);
      std::fclose(out);
      return 1;
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
