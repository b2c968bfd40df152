// Memory device contexts over DIB sections: the DC draws into the bitmap selected into it, a DIB
// pixel is 0x00RRGGBB, rows run top-down for a negative height and bottom-up otherwise, and BitBlt
// copies between DCs and within one.
#include <gtest/gtest.h>

#include "support/canvas.h"

namespace {

// Builds 32-bit DIB sections, selects them into memory DCs and copies between DCs with BitBlt,
// checking the outcome through GetPixel, through Canvas or straight from the bitmap's own memory.
// MakeDib passes the sign of the height through unchanged, so the row-order test and the
// refused-size test share one description of the format. A test that creates a DC or a bitmap
// itself also releases it, taking the bitmap out of the DC first.
HBITMAP MakeDib(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(DibSection, RowOrderFollowsTheSignOfTheHeight) {
  for (const int height : {-3, 3}) {
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(4, height, &bits);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, bitmap);
    SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // Pixel (1, 0) is element 1 for height -3 and element 2 * 4 + 1 = 9 for height 3; rows of
    // 32-bit pixels need no padding, so a row is exactly 4 elements.
    const int topRow = height < 0 ? 0 : 2;  // a bottom-up DIB keeps its top row last
    EXPECT_EQ(pixels[topRow * 4 + 1], 0x00112233u) << height;
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x11, 0x22, 0x33));
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 3);
    SelectObject(dc, kept);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST(DibSection, RefusesWhatItCannotHold) {
  // Starts non-null, so the null found after the refused call proves that the call cleared it.
  void* bits = &bits;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 4;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(MakeDib(0, 4, &bits), nullptr);
  EXPECT_EQ(MakeDib(4, 0, &bits), nullptr);
  // 2^40 pixels: a size worked out in 32 bits would wrap to 0 and look small enough to allocate.
  EXPECT_EQ(MakeDib(1 << 20, 1 << 20, &bits), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(MemoryDC, ABitmapIsSelectedIntoOneDCAtATime) {
  Canvas canvas(4, 4);
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(canvas.dc(), OBJ_BITMAP));
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  DeleteDC(other);
}

TEST(MemoryDC, WithoutABitmapDrawingIsHarmless) {
  HDC dc = CreateCompatibleDC(nullptr);
  Rectangle(dc, -10, -10, 100, 100);
  MoveToEx(dc, -5, -5, nullptr);
  LineTo(dc, 50, 50);
  TextOutA(dc, 0, 0, "abc", 3);
  EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(BitBlt, CopiesBetweenDCsClippedToBoth) {
  Canvas source(6, 6, RGB(10, 20, 30));
  Canvas target(8, 8, RGB(0, 0, 0));
  SetPixel(source.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(source.dc(), 5, 5, RGB(0, 255, 0));
  // The target has room for 4 x 4 of the 10 x 10 asked for, so the source's red corner and 15
  // pixels of its ground arrive, and its green corner does not.
  EXPECT_TRUE(BitBlt(target.dc(), 4, 4, 10, 10, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(target.Pixel(4, 4), RGB(255, 0, 0));
  EXPECT_EQ(target.Count(RGB(10, 20, 30)), 4 * 4 - 1);
  EXPECT_EQ(target.Count(RGB(0, 0, 0)), 64 - 16);
  // Clipping the negative part of the target moves the source start along with it: target (x, y)
  // takes source (x + 5, y + 5).
  EXPECT_TRUE(BitBlt(target.dc(), -3, -3, 6, 6, source.dc(), 2, 2, SRCCOPY));
  EXPECT_EQ(target.Pixel(0, 0), RGB(0, 255, 0));  // source (5, 5), the only one of the source's pixels
  EXPECT_EQ(target.Pixel(1, 1), RGB(0, 0, 0));      // source (6, 6) is past the source's edge
  EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 2, 2, source.dc(), 0, 0, 0x00EE0086));  // SRCPAINT
}

TEST(BitBlt, OverlappingCopyWithinOneDC) {
  Canvas canvas(8, 1, RGB(0, 0, 0));
  for (int x = 0; x < 8; ++x) SetPixel(canvas.dc(), x, 0, RGB(x, 0, 0));
  // Copying in place from left to right would read pixels already overwritten and give 0 1 0 1 0 1
  // 0 1.
  BitBlt(canvas.dc(), 2, 0, 6, 1, canvas.dc(), 0, 0, SRCCOPY);
  const int expected[] = {0, 1, 0, 1, 2, 3, 4, 5};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.Pixel(x, 0), RGB(expected[x], 0, 0)) << x;
}

}  // namespace
