// Plays one scenario on the real dialog (headless) and writes the frame after each step, as PPM
// images one after another in one file. Built twice, once over each font cache, so that the two
// files can be compared byte for byte: the table-backed text must be the FreeType path's.
// The scenario shows every text the program draws: the labels, typed entries with accents, the
// axes, two curves with their properties panel, and the notice of a refused entry.
//
// Usage: render_dialog <frames.ppm>
#include <windows.h>

#include <cstdio>

#include "app/main_dialog.h"
#include "res/resource.h"
#include "support_dialog/test_dialog.h"

namespace {

bool AppendFrame(std::FILE* file, const TestDialog& dialog) {
  RECT client{};
  GetClientRect(dialog.hwnd(), &client);
  std::fprintf(file, "P6\n%d %d\n255\n", static_cast<int>(client.right), static_cast<int>(client.bottom));
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      const COLORREF color = dialog.Pixel(x, y);
      const unsigned char rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
      std::fwrite(rgb, 1, 3, file);
    }
  }
  return !std::ferror(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <frames.ppm>\n", argv[0]);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) return 1;
  TestDialog dialog(MainDlgProc);
  if (!dialog.hwnd()) return 1;
  bool written = AppendFrame(file, dialog);
  dialog.Type(IDC_A_1, "2");
  dialog.Type(IDC_B_1, "1");
  dialog.Click(IDC_SHOW_1);
  written = written && AppendFrame(file, dialog);
  dialog.Type(IDC_A_2, "0,5");
  dialog.Type(IDC_B_2, "-2");
  dialog.Click(IDC_SHOW_2);
  dialog.Type(IDC_A_4, "ñandú ¿€?");
  written = written && AppendFrame(file, dialog);
  dialog.Type(IDC_A_3, "20");
  dialog.Click(IDC_SHOW_3);
  written = written && AppendFrame(file, dialog);
  return std::fclose(file) == 0 && written ? 0 : 1;
}
