// Window device contexts and clipping: a DC opened on part of a surface draws at its origin and
// changes no pixel outside its clip, whatever it is asked to draw and however far away.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/diagnostics.h"

namespace {

constexpr std::uint32_t kGround = 0x00C0C0C0;

class WindowSurface {
 public:
  WindowSurface(int width, int height) : pixels_(static_cast<std::size_t>(width * height), kGround) {
    surface_ = gdi::Surface{pixels_.data(), width, height, width};
  }
  const gdi::Surface& surface() const { return surface_; }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * surface_.width + x)]; }
  // How many pixels outside `region` are no longer the ground colour.
  int ChangedOutside(const gdi::Region& region) const {
    int changed = 0;
    for (int y = 0; y < surface_.height; ++y) {
      for (int x = 0; x < surface_.width; ++x) changed += !region.Contains(x, y) && At(x, y) != kGround;
    }
    return changed;
  }
  int Changed() const { return ChangedOutside(gdi::Region()); }

 private:
  std::vector<std::uint32_t> pixels_;
  gdi::Surface surface_;
};

// Everything the program and its controls draw, at the given offset and scale of coordinates.
void DrawEverything(HDC dc, int offset) {
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ keptBrush = SelectObject(dc, brush);
  Rectangle(dc, offset - 100000, offset - 100000, offset + 100000, offset + 100000);
  RoundRect(dc, offset - 5, offset - 5, offset + 70, offset + 50, 20, 20);
  SelectObject(dc, keptBrush);
  DeleteObject(brush);
  MoveToEx(dc, offset - 100000, offset + 3, nullptr);
  LineTo(dc, offset + 100000, offset + 7);
  LineTo(dc, offset + 2, offset - 100000);
  const RECT fill{offset - 100000, offset + 10, offset + 100000, offset + 12};
  FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FrameRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawFocusRect(dc, &fill);
  HFONT font = CreateFontA(12, 4, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, 0, 0, 0, 0x12, "MS Sans Serif");
  HGDIOBJ keptFont = SelectObject(dc, font);
  const char* text = "- La funci\xF3n tiene as\xEDntota horizontal en y = 0.";
  TextOutA(dc, offset - 30, offset + 1, text, static_cast<int>(std::strlen(text)));
  TextOutA(dc, offset - 100000, offset - 100000, text, static_cast<int>(std::strlen(text)));
  SelectObject(dc, keptFont);
  DeleteObject(font);
  for (int i = -3; i < 60; ++i) SetPixel(dc, offset + i, offset + i / 2, RGB(255, 0, 0));
}

TEST(WindowDC, DrawsAtItsOriginWithTheDefaults) {
  WindowSurface window(40, 30);
  HDC dc = gdi::OpenWindowDC(window.surface(), POINT{10, 5}, gdi::Region(RECT{0, 0, 40, 30}));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_TOP | TA_LEFT));
  Rectangle(dc, 0, 0, 4, 3);
  gdi::CloseWindowDC(dc);
  EXPECT_EQ(window.At(10, 5), 0x000000u);
  EXPECT_EQ(window.At(13, 7), 0x000000u);
  EXPECT_EQ(window.At(11, 6), 0xFFFFFFu);
  EXPECT_EQ(window.At(9, 5), kGround);
  EXPECT_EQ(window.Changed(), 12);
}

TEST(WindowDC, ChangesNoPixelOutsideItsRegion) {
  WindowSurface window(60, 40);
  gdi::Region region(RECT{12, 6, 30, 20});
  region.Add(RECT{35, 25, 50, 38});
  HDC dc = gdi::OpenWindowDC(window.surface(), POINT{10, 5}, region);
  DrawEverything(dc, 0);
  DrawEverything(dc, 20);
  gdi::CloseWindowDC(dc);
  EXPECT_EQ(window.ChangedOutside(region), 0);
  EXPECT_GT(window.Changed(), 0);
}

TEST(WindowDC, ARegionPastTheSurfaceIsCutToIt) {
  WindowSurface window(20, 20);
  HDC dc = gdi::OpenWindowDC(window.surface(), POINT{-5, -5}, gdi::Region(RECT{-50, -50, 500, 500}));
  DrawEverything(dc, 0);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.right, 25);
  EXPECT_EQ(box.bottom, 25);
  gdi::CloseWindowDC(dc);
}

TEST(ClipRegion, SelectClipRgnAndIntersectClipRectNarrowTheClip) {
  WindowSurface window(40, 30);
  const gdi::Region windowRegion(RECT{0, 0, 40, 30});
  HDC dc = gdi::OpenWindowDC(window.surface(), POINT{5, 5}, windowRegion);
  HRGN region = CreateRectRgn(0, 0, 20, 10);  // in the DC's coordinates
  EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
  DeleteObject(region);  // the DC keeps a copy
  EXPECT_EQ(IntersectClipRect(dc, 10, 2, 100, 100), SIMPLEREGION);
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 10);
  DrawEverything(dc, 0);
  EXPECT_EQ(window.ChangedOutside(gdi::Region(RECT{15, 7, 25, 15})), 0);

  EXPECT_EQ(IntersectClipRect(dc, 30, 30, 40, 40), NULLREGION);
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION) << "no clip region: the window's region again";
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, -5);
  EXPECT_EQ(box.right, 35);
  EXPECT_EQ(SelectClipRgn(dc, reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN))), 0) << "not a region";
  gdi::CloseWindowDC(dc);
}

TEST(ClipRegion, AnEmptyWindowRegionDrawsNothing) {
  WindowSurface window(20, 20);
  HDC dc = gdi::OpenWindowDC(window.surface(), POINT{0, 0}, gdi::Region());
  DrawEverything(dc, 0);
  RECT box{1, 1, 1, 1};
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  EXPECT_TRUE(IsRectEmpty(&box));
  EXPECT_EQ(GetPixel(dc, 3, 3), CLR_INVALID);
  gdi::CloseWindowDC(dc);
  EXPECT_EQ(window.Changed(), 0);
}

// Lines drawn through a clip of several rectangles light, inside it, the pixels that the same lines
// drawn unclipped light: short ones (as the curves are made of) wholly inside one rectangle, in
// none, or across the edges between them, and long ones across them all.
TEST(ClipRegion, LinesAcrossSeveralRectanglesKeepThePixelsOfTheWholeLines) {
  gdi::Region region(RECT{14, 9, 22, 17});  // the first rectangle, small
  region.Add(RECT{22, 9, 40, 30});          // beside it
  region.Add(RECT{4, 20, 18, 34});          // below, apart from both
  const POINT origin{3, 2};
  auto drawLines = [](HDC dc) {
    const POINT steps[] = {{1, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 2}, {-3, -1}, {-2, -2}, {1, -3}, {3, 3}};
    int n = 0;
    for (int y = 0; y < 36; y += 2) {
      for (int x = 0; x < 44; x += 3) {
        const POINT step = steps[n++ % std::size(steps)];
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + step.x, y + step.y);
      }
    }
    MoveToEx(dc, -5, 40, nullptr);
    LineTo(dc, 45, 3);
    LineTo(dc, 0, 0);
  };
  WindowSurface whole(48, 40);
  HDC dc = gdi::OpenWindowDC(whole.surface(), origin, gdi::Region(RECT{0, 0, 48, 40}));
  drawLines(dc);
  gdi::CloseWindowDC(dc);
  WindowSurface clipped(48, 40);
  dc = gdi::OpenWindowDC(clipped.surface(), origin, region);
  drawLines(dc);
  gdi::CloseWindowDC(dc);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 48; ++x) {
      ASSERT_EQ(clipped.At(x, y), region.Contains(x, y) ? whole.At(x, y) : kGround) << x << "," << y;
    }
  }
}

// Each short line alone, from every pixel in and around the clip's first rectangle, so that no
// other line's pixels hide a pixel lit or left out at an edge: that rectangle touching the one
// beside it, and a pixel apart from it, so that each of its edges is also an edge of the clip.
TEST(ClipRegion, EachShortLineAloneKeepsThePixelsOfTheWholeLine) {
  const POINT steps[] = {{1, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 2}, {-3, -1}, {-2, -2}, {1, -3}, {3, 3}, {0, -2}};
  for (const int besideLeft : {22, 23}) {
    gdi::Region region(RECT{14, 9, 22, 17});
    region.Add(RECT{besideLeft, 9, 40, 30});
    region.Add(RECT{4, 20, 18, 34});
    for (int y = 6; y < 21; ++y) {
      for (int x = 11; x < 26; ++x) {
        for (const POINT& step : steps) {
          WindowSurface whole(48, 40);
          WindowSurface clipped(48, 40);
          for (auto [surface, clip] : {std::pair{&whole, gdi::Region(RECT{0, 0, 48, 40})}, std::pair{&clipped, region}}) {
            HDC dc = gdi::OpenWindowDC(surface->surface(), POINT{0, 0}, clip);
            MoveToEx(dc, x, y, nullptr);
            LineTo(dc, x + step.x, y + step.y);
            gdi::CloseWindowDC(dc);
          }
          for (int py = 0; py < 40; ++py) {
            for (int px = 0; px < 48; ++px) {
              ASSERT_EQ(clipped.At(px, py), region.Contains(px, py) ? whole.At(px, py) : kGround)
                  << "line from " << x << "," << y << " by " << step.x << "," << step.y << ": pixel " << px << "," << py;
            }
          }
        }
      }
    }
  }
}

// The benchmarks' count of pixels written: a call counts the pixels that its clip let it write.
TEST(ClipRegion, PixelsWrittenAreThoseTheClipLetThrough) {
  WindowSurface window(20, 20);
  HDC dc = gdi::OpenWindowDC(window.surface(), POINT{0, 0}, gdi::Region(RECT{0, 0, 20, 20}));
  IntersectClipRect(dc, 2, 2, 6, 6);
  const RECT all{0, 0, 20, 20};
  std::uint64_t before = gdi::PixelsWritten();
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(gdi::PixelsWritten() - before, 16u);
  before = gdi::PixelsWritten();
  BitBlt(dc, 0, 0, 20, 20, dc, 0, 0, SRCCOPY);
  EXPECT_EQ(gdi::PixelsWritten() - before, 16u);
  gdi::CloseWindowDC(dc);
}

}  // namespace
