// The edit box's text, caret, selection and scrolling (see edit_buffer.h).
#include "user/edit_buffer.h"

#include <algorithm>

namespace user {
namespace {

// Keeps the text, caret, anchor, undo step and first visible byte consistent through each edit.
// The inserting and deleting methods settle which range changes and pass it to Edit, which records
// the undo step before touching the text; SetText and Undo change the text directly and set the
// related fields themselves. Edits only clamp the first visible byte to the text, so the owner
// calls KeepCaretVisible after a change to bring the caret into view. Offsets stay between 0 and
// the text's length.
int Width(const CharWidths& widths, char byte) { return widths[static_cast<unsigned char>(byte)]; }

bool SeparatesWords(char byte) { return byte == ' ' || byte == '\t'; }

}  // namespace

std::string_view EditBuffer::SelectedText() const {
  // The view points into the text and is valid only until the next change.
  return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditBuffer::SetText(std::string_view text) {
  text_.assign(text);
  caret_ = anchor_ = firstVisible_ = 0;
  canUndo_ = false;
}

// Typing on at the end of what the step inserted, or deleting on from where a step that only
// deleted did so, extends the step; anything else starts a new one.
void EditBuffer::RecordForUndo(std::size_t start, std::size_t end, std::size_t insertedLength) {
  const std::string_view removed = std::string_view(text_).substr(start, end - start);
  // Typing at 5 and then at 6 joins: the step has position 5 and length 1, and 6 == 5 + 1. An edit
  // that replaces selected text does not join here, since `removed` is not empty.
  if (canUndo_ && removed.empty() && start == undo_.position + undo_.insertedLength) {
    undo_.insertedLength += insertedLength;
    return;
  }
  if (canUndo_ && insertedLength == 0 && undo_.insertedLength == 0) {
    // With the step at 5, Backspace removes [4, 5): the byte goes in front of those removed before
    // and the position becomes 4, so `removed` stays in text order.
    if (end == undo_.position) {  // Backspace
      undo_.removed.insert(0, removed);
      undo_.position = start;
      return;
    }
    if (start == undo_.position) {  // Delete
      undo_.removed.append(removed);
      return;
    }
  }
  undo_ = UndoStep{start, insertedLength, std::string(removed)};
  canUndo_ = true;
}

void EditBuffer::Edit(std::size_t start, std::size_t end, std::string_view inserted) {
  // Must come before the replacement, because it copies the bytes about to be removed out of the
  // text.
  RecordForUndo(start, end, inserted.size());
  text_.replace(start, end - start, inserted);
  caret_ = anchor_ = start + inserted.size();
  firstVisible_ = std::min(firstVisible_, text_.size());
}

bool EditBuffer::ReplaceSelection(std::string_view text) {
  const std::size_t start = SelectionStart();
  const std::size_t kept = text_.size() - (SelectionEnd() - start);
  // SetText ignores the limit, so the kept text may already exceed it; the test stops the
  // subtraction from wrapping. With limit 10, 9 bytes of text and 2 selected, 7 are kept and 3
  // fit.
  const std::size_t room = limit_ > kept ? limit_ - kept : 0;
  const std::string_view fitting = text.substr(0, std::min(room, text.size()));
  // An empty `text` over a selection is a deletion and goes ahead. A non-empty one of which
  // nothing fits leaves the selection as it was.
  if (fitting.empty() && (!text.empty() || !HasSelection())) return false;
  Edit(start, SelectionEnd(), fitting);
  return true;
}

bool EditBuffer::DeleteSelectionOr(std::size_t start, std::size_t end) {
  if (HasSelection()) {
    start = SelectionStart();
    end = SelectionEnd();
  }
  // Reached with nothing to remove at either end of the text, where the callers' ranges come out
  // empty.
  if (start == end) return false;
  Edit(start, end, {});
  return true;
}

bool EditBuffer::DeleteBackward() { return DeleteSelectionOr(caret_ > 0 ? caret_ - 1 : caret_, caret_); }

bool EditBuffer::DeleteForward() { return DeleteSelectionOr(caret_, std::min(caret_ + 1, text_.size())); }

bool EditBuffer::DeleteToEnd() { return DeleteSelectionOr(caret_, text_.size()); }

bool EditBuffer::Undo() {
  if (!canUndo_) return false;
  const std::size_t position = undo_.position;
  std::string inserted = text_.substr(position, undo_.insertedLength);
  text_.replace(position, undo_.insertedLength, undo_.removed);
  // The step becomes its own inverse. With "abXY" and a step that inserted 2 bytes at 2, undoing
  // gives "ab" and a step that holds "XY" as removed, so the next undo puts it back and selects
  // it.
  undo_ = UndoStep{position, undo_.removed.size(), std::move(inserted)};
  anchor_ = position;
  caret_ = position + undo_.insertedLength;
  firstVisible_ = std::min(firstVisible_, text_.size());
  return true;
}

std::size_t EditBuffer::StartOfWordBefore(std::size_t position) const {
  while (position > 0 && SeparatesWords(text_[position - 1])) --position;
  while (position > 0 && !SeparatesWords(text_[position - 1])) --position;
  return position;
}

std::size_t EditBuffer::StartOfNextWord(std::size_t position) const {
  while (position < text_.size() && !SeparatesWords(text_[position])) ++position;
  while (position < text_.size() && SeparatesWords(text_[position])) ++position;
  return position;
}

void EditBuffer::SelectWordAt(std::size_t position) {
  // In "one two", position 3 goes back to 0 and the next word starts at 4, so "one " is selected.
  const std::size_t start = StartOfWordBefore(std::min(position, text_.size()));
  Select(static_cast<long>(start), static_cast<long>(StartOfNextWord(start)));
}

void EditBuffer::MoveCaret(CaretMotion motion, bool extend) {
  std::size_t target = caret_;
  switch (motion) {
    case CaretMotion::Left:
      // From the caret, whatever the selection, as the system's boxes do.
      if (caret_ > 0) target = caret_ - 1;
      break;
    case CaretMotion::Right:
      if (caret_ < text_.size()) target = caret_ + 1;
      break;
    case CaretMotion::Home:
      target = 0;
      break;
    case CaretMotion::End:
      target = text_.size();
      break;
    case CaretMotion::WordLeft:
      target = StartOfWordBefore(caret_);
      break;
    case CaretMotion::WordRight:
      target = StartOfNextWord(caret_);
      break;
  }
  caret_ = target;
  if (!extend) anchor_ = target;
}

void EditBuffer::Select(long anchor, long caret) {
  const std::size_t length = text_.size();
  const std::size_t newCaret = caret < 0 ? length : std::min(static_cast<std::size_t>(caret), length);
  // Returns before the new caret is stored, so the caret argument has no effect in this case.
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
    // Starts at the caret and walks left while bytes fit, which puts the caret near the right
    // edge. With 10-pixel bytes, room for 30 and the caret at 5, the first visible byte becomes 2.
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
  // Text still runs past the right edge, so no room is wasted and the scroll position stays.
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
    // The middle of a byte, rounded up, divides the position before it from the one after: for a
    // width of 7, x from 0 to 3 gives the position before and 4 the one after.
    if (x < left + width / 2 + width % 2) return pos;
    left += width;
  }
  return text_.size();
}

}  // namespace user
