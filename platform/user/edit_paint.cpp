// Drawing an edit box's line (see edit_paint.h). Positions come from the DC's own text extents of
// the visible bytes, so the caret and the selection sit exactly where the glyphs are drawn.
#include "user/edit_paint.h"

#include <algorithm>
#include <string>

namespace user {
namespace {

int Extent(HDC dc, const std::string& text, std::size_t from, std::size_t to) {
  SIZE size{};
  if (to > from) GetTextExtentPoint32A(dc, text.data() + from, static_cast<int>(to - from), &size);
  return size.cx;
}

// One past the last byte that is at least partly inside `width` pixels from the first visible one.
std::size_t EndOfView(const EditBuffer& buffer, const CharWidths& widths, int width) {
  const std::string& text = buffer.Text();
  std::size_t end = buffer.FirstVisible();
  for (int covered = 0; end < text.size() && covered < width; ++end) {
    covered += widths[static_cast<unsigned char>(text[end])];
  }
  return end;
}

void DrawRun(HDC dc, const EditBuffer& buffer, std::size_t from, std::size_t to, POINT origin, bool selected) {
  if (to <= from) return;
  const std::string& text = buffer.Text();
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int x = origin.x + Extent(dc, text, buffer.FirstVisible(), from);
  TextOutA(dc, x, origin.y, text.data() + from, static_cast<int>(to - from));
}

}  // namespace

void PaintEditText(HDC dc, const EditBuffer& buffer, const CharWidths& widths, RECT area, bool focused) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const POINT origin{area.left, area.top + std::max<LONG>(0, (area.bottom - area.top - metrics.tmHeight) / 2)};
  const std::size_t first = buffer.FirstVisible();
  const std::size_t end = EndOfView(buffer, widths, area.right - area.left);

  // The selection shows only while the box has the focus, as a run of its own between two plain ones.
  std::size_t selectionStart = end;
  std::size_t selectionEnd = end;
  if (focused && buffer.HasSelection()) {
    selectionStart = std::clamp(buffer.SelectionStart(), first, end);
    selectionEnd = std::clamp(buffer.SelectionEnd(), first, end);
  }
  SetBkMode(dc, OPAQUE);
  DrawRun(dc, buffer, first, selectionStart, origin, false);
  DrawRun(dc, buffer, selectionStart, selectionEnd, origin, true);
  DrawRun(dc, buffer, selectionEnd, end, origin, false);

  // The caret hides while text is selected, as the system's edit boxes do.
  if (focused && !buffer.HasSelection() && buffer.Caret() >= first && buffer.Caret() <= end) {
    const int x = origin.x + Extent(dc, buffer.Text(), first, buffer.Caret());
    const RECT caret{x, origin.y, x + 1, origin.y + metrics.tmHeight};
    FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
}

}  // namespace user
