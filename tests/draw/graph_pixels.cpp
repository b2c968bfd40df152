// The graph tests' helpers: slot setup, reference text, pixel comparison and object records.
#include "graph_pixels.h"

#include <cstring>
#include <ostream>

#include "app/slots.h"
#include "draw/draw.h"
#include "gdi/diagnostics.h"
#include "support/literal_label_font.h"

// The slots are global and outlive a test, so values left by one would show in the next unless
// cleared.
void ClearSlots() { std::memset(g_slots, 0, sizeof g_slots); }

// Numbers count from 1 and are not range-checked: slot 1 is g_slots[0].
void ShowSlot(int number, float a, float b, const char* bText) {
  FunctionSlot& slot = g_slots[number - 1];
  slot.shown = 1;
  slot.a = a;
  slot.b = b;
  // The last byte is never written, so a text that fills the field ends properly only if
  // ClearSlots zeroed the slot before.
  std::strncpy(slot.bText, bText, sizeof slot.bText - 1);
}

void DrawTexts(HDC dc, std::initializer_list<PlacedText> texts) {
  for (const PlacedText& text : texts) {
    HFONT font = CreateLiteralLabelFont(text.fontHeight);
    HGDIOBJ kept = SelectObject(dc, font);
    // The background colour fills each character cell, so it is set here whatever the context
    // held.
    SetBkColor(dc, kWhite);
    TextOutA(dc, text.x, text.y, text.text, static_cast<int>(std::strlen(text.text)));
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // context.
    SelectObject(dc, kept);
    DeleteObject(font);
  }
}

// The extent depends on the selected font, so the text's own label font is selected while
// measuring. Right and bottom are exclusive, as the area loops below expect.
RECT TextCell(HDC dc, const PlacedText& text) {
  HFONT font = CreateLiteralLabelFont(text.fontHeight);
  HGDIOBJ kept = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.text, static_cast<int>(std::strlen(text.text)), &size);
  SelectObject(dc, kept);
  DeleteObject(font);
  return RECT{text.x, text.y, text.x + size.cx, text.y + size.cy};
}

// Scans row by row, so the pixel reported is the leftmost one of the topmost differing row. An
// empty area counts as equal.
testing::AssertionResult SameArea(const PixelReader& actual, const PixelReader& expected, RECT area) {
  int differing = 0;
  int firstX = 0;
  int firstY = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (actual(x, y) == expected(x, y)) continue;
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differing << " pixels differ, the first at (" << firstX << ", " << firstY
                                     << "): 0x" << std::hex << actual(firstX, firstY) << " instead of 0x"
                                     << expected(firstX, firstY);
}

int InkCount(const PixelReader& pixels, RECT area) {
  int ink = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF color = pixels(x, y);
      // Adds 1 for an ink pixel and 0 otherwise; CLR_INVALID is excluded so that parts of the area
      // off the canvas do not count.
      ink += color != kWhite && color != kGrey && color != CLR_INVALID;
    }
  }
  return ink;
}

HeldObjects ObjectsOf(HDC dc) {
  return HeldObjects{gdi::LiveObjectCount(), GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH),
                     GetCurrentObject(dc, OBJ_FONT)};
}

// GoogleTest calls this to print the records when an EXPECT_EQ on them fails.
void PrintTo(const HeldObjects& objects, std::ostream* out) {
  *out << objects.live << " objects alive; pen " << objects.pen << ", brush " << objects.brush << ", font "
       << objects.font;
}
