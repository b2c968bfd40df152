// Drawing objects as handles: what SelectObject hands back, which deletions are refused, that stale
// and foreign handles are turned away, and the counts that let a test prove a paint leaves no
// object alive and none selected.
#include <gtest/gtest.h>

#include "gdi/device_context.h"
#include "gdi/diagnostics.h"
#include "support/canvas.h"

namespace {

// Follows handles through creation, selection, deselection and deletion, and checks the counters
// that report what is still alive or was still selected when its DC went away. The tests lean on
// one rule: an object selected into a DC cannot be deleted, so the handle SelectObject returns is
// kept and selected again before the delete. Counts are compared with a reading taken at the start
// of the test, since other objects may already be alive. Window DCs are opened over a local pixel
// array and have to be closed with CloseWindowDC, while memory DCs go through DeleteDC.
TEST(SelectObject, ReturnsTheObjectItReplaces) {
  Canvas canvas(4, 4);
  HDC dc = canvas.dc();
  HPEN first = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HPEN second = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  // A fresh DC holds the stock black pen, so each handle returned from here on names the selection
  // just before it.
  EXPECT_EQ(SelectObject(dc, first), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, second), first);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), second);
  // Selecting the stock pen again also frees `second`, without which its deletion at the end would
  // be refused.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), second);

  HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);

  HFONT font = CreateFontA(12, 4, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  // The default font is read from the DC, so the test does not depend on which stock font that is.
  HGDIOBJ defaultFont = GetCurrentObject(dc, OBJ_FONT);
  EXPECT_EQ(GetObjectType(defaultFont), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(SelectObject(dc, font), defaultFont);
  EXPECT_EQ(SelectObject(dc, defaultFont), font);
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(first), static_cast<HGDIOBJ>(second), static_cast<HGDIOBJ>(brush),
                         static_cast<HGDIOBJ>(font)}) {
    EXPECT_TRUE(DeleteObject(object));
  }
}

TEST(SelectObject, RefusesBadHandles) {
  Canvas canvas(4, 4);
  int local = 0;
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_EQ(SelectObject(canvas.dc(), nullptr), nullptr);
  // An address that was never issued as a handle, and below it a small integer, must be turned
  // away by lookup and not followed as pointers.
  EXPECT_EQ(SelectObject(canvas.dc(), &local), nullptr);
  EXPECT_EQ(SelectObject(canvas.dc(), reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(7))), nullptr);
  EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(pen), pen), nullptr) << "a pen is not a device context";
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), GetStockObject(BLACK_PEN)) << "a refusal changes nothing";
  DeleteObject(pen);
}

TEST(DeleteObject, FailsWhileSelectedAndSucceedsOnceDeselected) {
  Canvas canvas(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ kept = SelectObject(canvas.dc(), brush);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "still alive";
  SelectObject(canvas.dc(), kept);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush)) << "a second delete";
}

TEST(DeleteObject, StaleHandlesAreRefusedEvenWhenTheirSlotIsReused) {
  Canvas canvas(4, 4);
  HPEN old = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  DeleteObject(old);
  HPEN reused = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  // The two values must differ although the slot is the same; otherwise the old copy would select
  // or delete the new pen.
  EXPECT_NE(reused, old);
  EXPECT_EQ(GetObjectType(old), 0u);
  EXPECT_EQ(SelectObject(canvas.dc(), old), nullptr);
  EXPECT_FALSE(DeleteObject(old));
  EXPECT_EQ(GetObjectType(reused), static_cast<DWORD>(OBJ_PEN));
  DeleteObject(reused);
}

TEST(StockObjects, AreNeverDeletedNorCounted) {
  const int live = gdi::LiveObjectCount();
  for (const int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT,
                          DEFAULT_GUI_FONT}) {
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    // The result is not checked: what counts is that the same handle still comes back and still
    // has a type.
    DeleteObject(stock);
    EXPECT_EQ(GetStockObject(index), stock);
    EXPECT_NE(GetObjectType(stock), 0u) << index;
  }
  // System colour brushes are shared like stock objects, so deleting one must leave it usable as
  // well.
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  DeleteObject(face);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(gdi::LiveObjectCount(), live);
  EXPECT_EQ(GetStockObject(9999), nullptr);
}

TEST(GetObjectType, TellsEachKind) {
  Canvas canvas(4, 4);
  std::uint32_t pixels[4] = {};
  const gdi::Surface surface{pixels, 2, 2, 2};
  HDC window = gdi::OpenWindowDC(surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 2, 2}));
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HBRUSH brush = CreateSolidBrush(0);
  HFONT font = CreateFontA(10, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
  EXPECT_EQ(GetObjectType(GetCurrentObject(canvas.dc(), OBJ_BITMAP)), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(GetObjectType(canvas.dc()), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetObjectType(window), static_cast<DWORD>(OBJ_DC));
  EXPECT_EQ(GetObjectType(nullptr), 0u);
  // The address of ordinary memory has no type, just like null.
  EXPECT_EQ(GetObjectType(pixels), 0u);
  // Both refusals must leave the DC open, as CloseWindowDC still needs it; only after that does
  // its handle lose its type.
  EXPECT_FALSE(DeleteObject(window)) << "a DC is released, not deleted";
  EXPECT_FALSE(DeleteDC(window)) << "a window DC is closed by the window half";
  gdi::CloseWindowDC(window);
  EXPECT_EQ(GetObjectType(window), 0u);
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font),
                         static_cast<HGDIOBJ>(region)}) {
    DeleteObject(object);
  }
}

TEST(Diagnostics, CountLiveObjects) {
  const int before = gdi::LiveObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HFONT font = CreateFontA(12, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  HRGN region = CreateRectRgn(0, 0, 5, 5);
  // One each for the pen, the font and the region.
  EXPECT_EQ(gdi::LiveObjectCount(), before + 3);
  DeleteObject(pen);
  DeleteObject(font);
  DeleteObject(region);
  EXPECT_EQ(gdi::LiveObjectCount(), before);
}

TEST(Diagnostics, CountReleasesThatLeaveAnObjectSelected) {
  std::uint32_t pixels[16] = {};
  const gdi::Surface surface{pixels, 4, 4, 4};
  const int before = gdi::ReleasesWithObjectSelected();

  HDC clean = gdi::OpenWindowDC(surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 4, 4}));
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HGDIOBJ kept = SelectObject(clean, pen);
  // Puts the DC's first pen back, so this release must not be counted although a pen was selected
  // in between.
  SelectObject(clean, kept);
  gdi::CloseWindowDC(clean);
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), before);

  HDC careless = gdi::OpenWindowDC(surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 4, 4}));
  SelectObject(careless, pen);
  SelectObject(careless, GetStockObject(NULL_BRUSH));  // a stock object left selected is fine
  gdi::CloseWindowDC(careless);
  // Two selections were left changed but the count rises by one, for the pen alone.
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), before + 1);
  EXPECT_TRUE(DeleteObject(pen)) << "releasing the DC let go of the pen";

  // Deleting a memory DC feeds the same counter as closing a window DC, so the font left in it
  // brings the total to two.
  HDC memory = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(12, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(memory, font);
  DeleteDC(memory);
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), before + 2);
  DeleteObject(font);
}

// What a paint of the program does with its objects, checked by the counts before and after.
TEST(Diagnostics, APaintThatCleansUpLeavesNothingBehind) {
  std::uint32_t pixels[60 * 40] = {};
  const gdi::Surface surface{pixels, 60, 40, 60};
  const int live = gdi::LiveObjectCount();
  const int dcs = gdi::LiveDeviceContextCount();
  const int releases = gdi::ReleasesWithObjectSelected();

  HDC dc = gdi::OpenWindowDC(surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 60, 40}));
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  HGDIOBJ keptBrush = SelectObject(dc, white);
  RoundRect(dc, 0, 0, 60, 40, 20, 20);
  // Has to come before the delete: with the brush still selected DeleteObject would fail, leaving
  // one more live object and one more counted release.
  SelectObject(dc, keptBrush);
  DeleteObject(white);
  // Repeating the font's whole cycle makes a leak add up: one font left per pass would end 3 above
  // `live`.
  for (int i = 0; i < 3; ++i) {
    HFONT font = CreateFontA(12, 4, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, 0, 0, 0, 0x12, "MS Sans Serif");
    HGDIOBJ keptFont = SelectObject(dc, font);
    SetBkColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 3, 3, "g(x)=a", 6);
    SelectObject(dc, keptFont);
    DeleteObject(font);
  }
  // Read while the DC is open to show that the counter moves; a counter stuck at one value would
  // pass the comparison after the close.
  EXPECT_EQ(gdi::LiveDeviceContextCount(), dcs + 1);
  gdi::CloseWindowDC(dc);

  EXPECT_EQ(gdi::LiveObjectCount(), live);
  EXPECT_EQ(gdi::LiveDeviceContextCount(), dcs);
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), releases);
}

}  // namespace
