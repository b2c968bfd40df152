// The cases: lines from a centre to every point of a square around it, both ways, so every octant
// and every half-way pixel shows; polylines with the steep steps of the program's curves;
// rectangles and rounded rectangles of many sizes, empty and one pixel wide among them, in pens and
// brushes of colours and without a pen; clip rectangles cutting lines and shapes; short lines at a
// clip's edges and a polyline that changes pens; opaque text backgrounds; and the program's own
// frame, notice, curves and properties panel at several client widths. Text is drawn in its
// background colour, so only its cells show: glyphs come from different fonts in the two builds
// and are no part of the comparison.
#include "drawing_cases.h"

#include <cstring>
#include <iterator>

#include "app/slots.h"
#include "draw/draw.h"
#include "input/entry.h"

namespace {

constexpr COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kFace = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kColors[] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 255),
                                RGB(128, 0, 128), RGB(0, 128, 128), RGB(255, 128, 0), RGB(64, 64, 64)};

constexpr int kFanColumns = 8;

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// The n-th of the 8r points at distance r (in the larger coordinate) from the origin, going round.
POINT SquarePoint(int radius, int n) {
  const int side = 2 * radius;
  const int edge = n / side;
  const int along = n % side;
  switch (edge) {
    case 0: return POINT{-radius + along, -radius};
    case 1: return POINT{radius, -radius + along};
    case 2: return POINT{radius - along, radius};
    default: return POINT{-radius, radius - along};
  }
}

// One line a cell, from the cell's centre to a point of the square (outwards) or back (inwards).
void DrawFan(HDC dc, int radius, bool outwards) {
  const int cell = 2 * radius + 3;
  for (int n = 0; n < 8 * radius; ++n) {
    const int cx = (n % kFanColumns) * cell + radius + 1;
    const int cy = (n / kFanColumns) * cell + radius + 1;
    const POINT end = SquarePoint(radius, n);
    if (outwards) {
      Line(dc, cx, cy, cx + end.x, cy + end.y);
    } else {
      Line(dc, cx + end.x, cy + end.y, cx, cy);
    }
  }
}

void DrawFanOut(HDC dc, int radius) { DrawFan(dc, radius, true); }
void DrawFanIn(HDC dc, int radius) { DrawFan(dc, radius, false); }

// Long lines of every slope p/q with an even run, so that half-way pixels fall along them too.
void DrawLongLines(HDC dc, int) {
  for (int rise = 0; rise <= 40; rise += 3) {
    Line(dc, 2, 2 + rise, 82, 2 + 2 * rise);
    Line(dc, 100 + rise, 2, 100 + 2 * rise, 82);
    Line(dc, 260, 122 - rise, 180, 122 - 2 * rise);
    Line(dc, 130 - rise, 200, 130 - 2 * rise, 120);
  }
}

// Polylines as the program draws its curves: one vertex a column, rising ever faster, then the
// same mirrored and run backwards, in pens of colours.
void DrawPolylines(HDC dc, int) {
  for (int c = 0; c < 4; ++c) {
    HPEN pen = CreatePen(PS_SOLID, 1, kColors[c + 1]);
    HGDIOBJ kept = SelectObject(dc, pen);
    const int base = 150 + 10 * c;
    const int step = c + 1;
    MoveToEx(dc, 10, base, nullptr);
    for (int x = 1; x <= 60; ++x) LineTo(dc, 10 + x, base - (x * x * step) / 40);
    MoveToEx(dc, 200, base, nullptr);
    for (int x = 1; x <= 60; ++x) LineTo(dc, 200 - x, base - (x * x * step) / 40);
    MoveToEx(dc, 80 + 60, 10 + 20 * c, nullptr);
    for (int x = 59; x >= 0; --x) LineTo(dc, 80 + x, 10 + 20 * c + (x * x * x) / (900 * step));
    SelectObject(dc, kept);
    DeleteObject(pen);
  }
}

constexpr int kSizes[] = {0, 1, 2, 3, 4, 7, 12};

// Rectangles of every pair of sizes, in a pen and a brush of colours; `reversed` passes each box
// with its corners swapped.
void DrawRectangles(HDC dc, int reversed) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  HGDIOBJ keptPen = SelectObject(dc, pen);
  HGDIOBJ keptBrush = SelectObject(dc, brush);
  for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
    for (int j = 0; j < static_cast<int>(std::size(kSizes)); ++j) {
      const int left = 2 + 16 * i;
      const int top = 2 + 16 * j;
      if (reversed) {
        Rectangle(dc, left + kSizes[i], top + kSizes[j], left, top);
      } else {
        Rectangle(dc, left, top, left + kSizes[i], top + kSizes[j]);
      }
    }
  }
  SelectObject(dc, keptPen);
  SelectObject(dc, keptBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// The default pen and brush, then a hollow brush, then the stock pens and brushes.
void DrawStockShapes(HDC dc, int) {
  Rectangle(dc, 2, 2, 30, 20);
  HGDIOBJ keptBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 34, 2, 62, 20);
  RoundRect(dc, 66, 2, 94, 20, 8, 8);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ keptPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  Rectangle(dc, 2, 24, 30, 42);
  RoundRect(dc, 34, 24, 62, 42, 10, 6);
  SelectObject(dc, keptPen);
  SelectObject(dc, keptBrush);
}

// Rectangles and rounded rectangles without a pen: the brush alone.
void DrawWithoutPen(HDC dc, int) {
  HBRUSH brush = CreateSolidBrush(RGB(128, 0, 0));
  HGDIOBJ keptBrush = SelectObject(dc, brush);
  HGDIOBJ keptPen = SelectObject(dc, GetStockObject(NULL_PEN));
  for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
    for (int j = 0; j < static_cast<int>(std::size(kSizes)); ++j) {
      const int left = 2 + 16 * i;
      const int top = 2 + 16 * j;
      Rectangle(dc, left, top, left + kSizes[i], top + kSizes[j]);
      RoundRect(dc, 120 + left, top, 120 + left + kSizes[i], top + kSizes[j], 6, 6);
    }
  }
  RoundRect(dc, 2, 118, 62, 158, 20, 20);
  RoundRect(dc, 66, 118, 116, 148, 10, 10);
  for (int corner = 0; corner <= 4; ++corner) RoundRect(dc, 120 + 22 * corner, 118, 140 + 22 * corner, 134, corner, 3);
  SelectObject(dc, keptPen);
  SelectObject(dc, keptBrush);
  DeleteObject(brush);
}

constexpr int kBoxes[] = {1, 2, 3, 5, 8, 13, 21, 30};
constexpr int kCorners[] = {0, 1, 2, 3, 4, 5, 7, 10, 20, 40};

// Rounded rectangles of every box size with round corners of every size, some larger than the box.
void DrawRoundRects(HDC dc, int) {
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
  HGDIOBJ kept = SelectObject(dc, brush);
  for (int i = 0; i < static_cast<int>(std::size(kBoxes)); ++i) {
    for (int j = 0; j < static_cast<int>(std::size(kCorners)); ++j) {
      const int left = 2 + 34 * i;
      const int top = 2 + 34 * j;
      RoundRect(dc, left, top, left + kBoxes[i], top + kBoxes[i], kCorners[j], kCorners[j]);
    }
  }
  SelectObject(dc, kept);
  DeleteObject(brush);
}

// Lines and shapes cut by clip rectangles: the pixels inside are the ones the uncut drawing lights.
void DrawClipped(HDC dc, int) {
  IntersectClipRect(dc, 10, 10, 70, 55);
  for (int n = 0; n < 8 * 12; n += 3) {
    const POINT end = SquarePoint(12, n);
    Line(dc, 14, 16, 14 + 3 * end.x, 16 + 2 * end.y);
    Line(dc, 66 + 2 * end.x, 50 + 3 * end.y, 66, 50);
  }
  HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
  HGDIOBJ kept = SelectObject(dc, brush);
  Rectangle(dc, 30, 4, 50, 14);
  RoundRect(dc, 60, 25, 90, 45, 12, 12);
  IntersectClipRect(dc, 20, 20, 60, 40);
  Rectangle(dc, 15, 30, 65, 35);
  SelectClipRgn(dc, nullptr);
  HRGN region = CreateRectRgn(100, 10, 140, 50);
  SelectClipRgn(dc, region);
  DeleteObject(region);
  RoundRect(dc, 90, 0, 150, 30, 20, 20);
  Line(dc, 95, 55, 145, 5);
  Line(dc, 100, 10, 139, 49);
  SelectClipRgn(dc, nullptr);
  SelectObject(dc, kept);
  DeleteObject(brush);
}

// Short lines, as the curves are made of, from points on and about the edges of a clip rectangle,
// so that some lie inside it, some cross an edge and some lie outside it.
void DrawShortLinesAtClipEdges(HDC dc, int) {
  IntersectClipRect(dc, 20, 15, 60, 45);
  const POINT steps[] = {{1, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 2}, {-3, -1}, {-2, -2}, {1, -3}, {2, -2}, {-1, 0}};
  int n = 0;
  auto shortLine = [&](int x, int y) {
    const POINT step = steps[n++ % std::size(steps)];
    Line(dc, x, y, x + step.x, y + step.y);
  };
  for (int x = 16; x <= 64; x += 2) {
    for (const int y : {12, 13, 14, 15, 16, 43, 44, 45, 46, 47}) shortLine(x, y);
  }
  for (int y = 17; y <= 42; y += 2) {
    for (const int x : {17, 18, 19, 20, 21, 58, 59, 60, 61, 62}) shortLine(x, y);
  }
  SelectClipRgn(dc, nullptr);
}

// A polyline whose pen changes between its segments: to pens of colours, to no pen and a stock
// pen, back to a pen selected before, and to a new pen made after the first pens were deleted.
void DrawPenChanges(HDC dc, int) {
  HPEN red = CreatePen(PS_SOLID, 1, kColors[1]);
  HPEN green = CreatePen(PS_SOLID, 1, kColors[2]);
  HGDIOBJ kept = SelectObject(dc, red);
  MoveToEx(dc, 4, 30, nullptr);
  const struct {
    HGDIOBJ pen;
    POINT to;
  } segments[] = {{red, {14, 6}},  {green, {24, 34}}, {GetStockObject(NULL_PEN), {34, 8}}, {GetStockObject(WHITE_PEN), {44, 30}},
                  {red, {46, 4}}, {green, {60, 5}},  {red, {61, 34}}};
  for (const auto& segment : segments) {
    SelectObject(dc, segment.pen);
    LineTo(dc, segment.to.x, segment.to.y);
  }
  SelectObject(dc, kept);
  DeleteObject(red);
  DeleteObject(green);
  HPEN blue = CreatePen(PS_SOLID, 1, kColors[3]);
  SelectObject(dc, blue);
  LineTo(dc, 70, 20);
  SelectObject(dc, kept);
  DeleteObject(blue);
  LineTo(dc, 76, 36);
}

// Opaque text in its own background colour: its cells only. Each text is longer than the clip it
// is drawn in, so the cells seen do not depend on the widths of the font's characters.
void DrawTextCells(HDC dc, int) {
  HFONT font = CreateFontA(12, 4, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, OEM_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN | VARIABLE_PITCH, "MS Sans Serif");
  HGDIOBJ kept = SelectObject(dc, font);
  static const char text[] = "Recuerde que debe introducir un valor";
  const int length = static_cast<int>(std::strlen(text));
  static const struct {
    RECT clip;
    POINT at;
    COLORREF color;
  } cells[] = {
      {{20, 20, 50, 28}, {25, 22}, RGB(255, 255, 0)},   // starts inside, cut on the right and below
      {{20, 40, 40, 46}, {10, 35}, RGB(0, 255, 255)},   // starts left of and above the clip
      {{60, 5, 90, 50}, {62, 40}, RGB(255, 0, 255)},    // cut on the right and by the bottom
      {{100, 10, 130, 30}, {95, 8}, RGB(0, 0, 128)},    // covers the whole clip
  };
  for (const auto& cell : cells) {
    IntersectClipRect(dc, cell.clip.left, cell.clip.top, cell.clip.right, cell.clip.bottom);
    SetBkColor(dc, cell.color);
    SetTextColor(dc, cell.color);
    TextOutA(dc, cell.at.x, cell.at.y, text, length);
    TextOutA(dc, cell.at.x, cell.at.y + 20, text, 0);  // no text, no cell
    SelectClipRgn(dc, nullptr);
  }
  SelectObject(dc, kept);
  DeleteObject(font);
}

// The properties panel, less the part of its right border beside the lines of text: at narrow
// widths the longest line runs past the border, by as much as the font's characters are wide.
void DrawPropertiesLeftOfLongLines(HDC dc, RECT client) {
  const int border = client.right - 6;  // the frame's right column
  const int textTop = client.bottom - 110;
  const int textBottom = client.bottom - 23;  // the last line's cells end here
  const RECT parts[] = {{client.left, client.top, border, client.bottom},
                        {border, client.top, client.right, textTop},
                        {border, textBottom, client.right, client.bottom}};
  for (const RECT& part : parts) {
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    DrawProperties(dc, client);
    SelectClipRgn(dc, nullptr);
  }
}

// Six curves of the program over its frame, the reminder notice and the properties panel, drawn by
// the program's own routines in the order of its paint, at client width `width`.
void DrawDialog(HDC dc, int width) {
  static const struct {
    float a, b;
    const char* bText;
  } slots[SLOT_COUNT] = {{2.0f, 1.0f, "1"},       {0.5f, 0.0f, "0"},   {15.0f, 3.0f, "3"},
                         {1.5f, -3.0f, "-3"},     {0.1f, 0.2f, "0.2"}, {125.0f / 18.0f, 0.0f, "0"}};
  for (int n = 0; n < SLOT_COUNT; ++n) {
    g_slots[n] = FunctionSlot{};
    g_slots[n].shown = 1;
    g_slots[n].a = slots[n].a;
    g_slots[n].b = slots[n].b;
    std::strcpy(g_slots[n].aText, "a");
    std::strcpy(g_slots[n].bText, slots[n].bText);
  }
  const RECT client{0, 0, width, 479};
  SetTextColor(dc, kWhite);  // the program's text is on white: only cells over lines show
  DrawAxes(dc, client);
  DrawReminderNotice(dc, client, "Recuerde que debe introducir un valor de a ", "perteneciente a (0;15].");
  PlotCurves(dc, client);
  DrawPropertiesLeftOfLongLines(dc, client);
}

const DrawingCase kCases[] = {
    {"fan-out-1", 8 * 5, 1 * 5, kGrey, DrawFanOut, 1},
    {"fan-in-1", 8 * 5, 1 * 5, kGrey, DrawFanIn, 1},
    {"fan-out-2", 8 * 7, 2 * 7, kGrey, DrawFanOut, 2},
    {"fan-in-2", 8 * 7, 2 * 7, kGrey, DrawFanIn, 2},
    {"fan-out-3", 8 * 9, 3 * 9, kGrey, DrawFanOut, 3},
    {"fan-in-3", 8 * 9, 3 * 9, kGrey, DrawFanIn, 3},
    {"fan-out-4", 8 * 11, 4 * 11, kGrey, DrawFanOut, 4},
    {"fan-in-4", 8 * 11, 4 * 11, kGrey, DrawFanIn, 4},
    {"fan-out-7", 8 * 17, 7 * 17, kGrey, DrawFanOut, 7},
    {"fan-in-7", 8 * 17, 7 * 17, kGrey, DrawFanIn, 7},
    {"fan-out-8", 8 * 19, 8 * 19, kGrey, DrawFanOut, 8},
    {"fan-in-8", 8 * 19, 8 * 19, kGrey, DrawFanIn, 8},
    {"fan-out-16", 8 * 35, 16 * 35, kGrey, DrawFanOut, 16},
    {"fan-in-16", 8 * 35, 16 * 35, kGrey, DrawFanIn, 16},
    {"long-lines", 270, 210, kGrey, DrawLongLines, 0},
    {"polylines", 220, 200, kWhite, DrawPolylines, 0},
    {"rectangles", 114, 114, kGrey, DrawRectangles, 0},
    {"rectangles-reversed", 114, 114, kGrey, DrawRectangles, 1},
    {"stock-pens-and-brushes", 100, 46, kGrey, DrawStockShapes, 0},
    {"without-a-pen", 234, 160, kGrey, DrawWithoutPen, 0},
    {"round-rectangles", 274, 342, kGrey, DrawRoundRects, 0},
    {"clip-rectangles", 160, 60, kGrey, DrawClipped, 0},
    {"short-lines-at-clip-edges", 80, 60, kGrey, DrawShortLinesAtClipEdges, 0},
    {"pen-changes", 80, 40, kGrey, DrawPenChanges, 0},
    {"text-cells", 140, 60, kGrey, DrawTextCells, 0},
    {"dialog-201", 201, 479, kFace, DrawDialog, 201},
    {"dialog-281", 281, 479, kFace, DrawDialog, 281},
    {"dialog-290", 290, 479, kFace, DrawDialog, 290},
    {"dialog-291", 291, 479, kFace, DrawDialog, 291},
    {"dialog-300", 300, 479, kFace, DrawDialog, 300},
    {"dialog-350", 350, 479, kFace, DrawDialog, 350},
    {"dialog-500", 500, 479, kFace, DrawDialog, 500},
};

}  // namespace

const DrawingCase* DrawingCases(int* count) {
  *count = static_cast<int>(std::size(kCases));
  return kCases;
}
