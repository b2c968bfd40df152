// The edit box's text, caret, selection and scrolling (see edit_buffer.h).
#include "user/edit_buffer.h"

#include <algorithm>

namespace user {
namespace {

int Width(const CharWidths& widths, char byte) { return widths[static_cast<unsigned char>(byte)]; }

}  // namespace

std::string_view EditBuffer::SelectedText() const {
  return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditBuffer::SetText(std::string_view text) {
  text_.assign(text);
  caret_ = anchor_ = firstVisible_ = 0;
}

bool EditBuffer::ReplaceSelection(std::string_view text) {
  const std::size_t start = SelectionStart();
  const std::size_t kept = text_.size() - (SelectionEnd() - start);
  const std::size_t room = limit_ > kept ? limit_ - kept : 0;
  const std::string_view fitting = text.substr(0, std::min(room, text.size()));
  if (fitting.empty() && (!text.empty() || !HasSelection())) return false;
  text_.replace(start, SelectionEnd() - start, fitting);
  caret_ = anchor_ = start + fitting.size();
  firstVisible_ = std::min(firstVisible_, text_.size());
  return true;
}

void EditBuffer::RemoveRange(std::size_t start, std::size_t end) {
  text_.erase(start, end - start);
  caret_ = anchor_ = start;
  firstVisible_ = std::min(firstVisible_, text_.size());
}

bool EditBuffer::DeleteBackward() {
  if (HasSelection()) {
    RemoveRange(SelectionStart(), SelectionEnd());
  } else if (caret_ > 0) {
    RemoveRange(caret_ - 1, caret_);
  } else {
    return false;
  }
  return true;
}

bool EditBuffer::DeleteForward() {
  if (HasSelection()) {
    RemoveRange(SelectionStart(), SelectionEnd());
  } else if (caret_ < text_.size()) {
    RemoveRange(caret_, caret_ + 1);
  } else {
    return false;
  }
  return true;
}

void EditBuffer::MoveCaret(CaretMotion motion, bool extend) {
  std::size_t target = caret_;
  switch (motion) {
    case CaretMotion::Left:
      // Without Shift, Left over a selection lands on its start rather than one byte before it.
      if (HasSelection() && !extend) target = SelectionStart();
      else if (caret_ > 0) target = caret_ - 1;
      break;
    case CaretMotion::Right:
      if (HasSelection() && !extend) target = SelectionEnd();
      else if (caret_ < text_.size()) target = caret_ + 1;
      break;
    case CaretMotion::Home:
      target = 0;
      break;
    case CaretMotion::End:
      target = text_.size();
      break;
  }
  caret_ = target;
  if (!extend) anchor_ = target;
}

void EditBuffer::Select(long anchor, long caret) {
  const std::size_t length = text_.size();
  const std::size_t newCaret = caret < 0 ? length : std::min(static_cast<std::size_t>(caret), length);
  if (anchor < 0) {
    anchor_ = caret_;
    return;
  }
  anchor_ = std::min(static_cast<std::size_t>(anchor), length);
  caret_ = newCaret;
}

void EditBuffer::KeepCaretVisible(const CharWidths& widths, int visibleWidth) {
  const int room = std::max(visibleWidth - 1, 0);  // the caret itself takes the last pixel
  if (caret_ < firstVisible_) firstVisible_ = caret_;

  // Measures from the first visible byte towards the caret, giving up once past the right edge.
  int width = 0;
  std::size_t pos = firstVisible_;
  while (pos < caret_ && width <= room) width += Width(widths, text_[pos++]);
  if (width > room) {
    firstVisible_ = caret_;
    width = 0;
    while (firstVisible_ > 0 && width + Width(widths, text_[firstVisible_ - 1]) <= room) {
      width += Width(widths, text_[--firstVisible_]);
    }
  }

  // Measures the rest of the line; if all of it fits, brings hidden text in from the left.
  pos = firstVisible_;
  width = 0;
  while (pos < text_.size() && width <= room) width += Width(widths, text_[pos++]);
  if (pos < text_.size() || width > room) return;
  while (firstVisible_ > 0 && width + Width(widths, text_[firstVisible_ - 1]) <= room) {
    width += Width(widths, text_[--firstVisible_]);
  }
}

std::size_t EditBuffer::PositionAt(int x, const CharWidths& widths) const {
  if (x < 0) return firstVisible_ > 0 ? firstVisible_ - 1 : 0;
  int left = 0;
  for (std::size_t pos = firstVisible_; pos < text_.size(); ++pos) {
    const int width = Width(widths, text_[pos]);
    if (x < left + width / 2 + width % 2) return pos;
    left += width;
  }
  return text_.size();
}

}  // namespace user
