// The text of an edit box and everything about it that is not drawing: the Windows-1252 bytes, the
// caret and the selection, words, the length limit, the one step of undo, and which byte is the
// first one shown when the text is wider than the box. Positions are byte offsets from 0 to the
// text's length. The selection runs between the anchor (where it started) and the caret (where it
// ends); they are equal when nothing is selected. Every operation costs time in proportion to the
// bytes it changes, the bytes it walks over or the bytes that fit in the box, never to the whole
// text, so long texts stay quick to edit.
//
// Words are runs of bytes other than spaces and tabs; a word move lands on the start of a word.
// Undo keeps one step, as the system's edit boxes do: the last edit, where typing that goes on
// right after the text the step put in, or Backspace and Delete that go on from where the step
// deleted, join the step, even when the caret went elsewhere in between. Undoing puts the earlier
// text back, selected, and is itself the step that the next undo takes back.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace user {

// The advance width in pixels of each byte in the box's font, each at least 1: the work of
// scrolling is bounded by the pixels in view only if no byte is 0 pixels wide.
using CharWidths = std::array<int, 256>;

enum class CaretMotion { Left, Right, Home, End, WordLeft, WordRight };

class EditBuffer {
 public:
  // What a box takes until told otherwise, and the most that it can be told to take.
  static constexpr std::size_t kDefaultLimit = 30000;
  static constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

  const std::string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  std::string_view SelectedText() const;

  // Replaces the whole text, whatever the limit; the caret goes to the start, nothing selected,
  // nothing to undo.
  void SetText(std::string_view text);

  // Puts `text` in place of the selection (or at the caret) and leaves the caret after it. When the
  // limit leaves no room for all of it, only the bytes that fit go in; when none fit, nothing
  // changes. Returns whether the text changed.
  bool ReplaceSelection(std::string_view text);
  // Backspace and Delete: remove the selection, or else the byte before or after the caret.
  bool DeleteBackward();
  bool DeleteForward();
  // Ctrl+Delete: removes the selection, or else everything from the caret to the end.
  bool DeleteToEnd();

  // Takes back the last edit (see above). Returns whether there was one to take back.
  bool Undo();
  bool CanUndo() const { return canUndo_; }
  void ForgetUndo() { canUndo_ = false; }

  // Moves the caret; with `extend` the anchor stays, so the selection grows or shrinks, and
  // without it the selection is dropped.
  void MoveCaret(CaretMotion motion, bool extend);
  // Sets the anchor and the caret, each clamped to the text; a negative caret means the end of
  // the text, and a negative anchor drops the selection and leaves the caret where it is.
  void Select(long anchor, long caret);
  void SelectAll() { Select(0, -1); }
  // A double click at `position`: selects the word there with the spaces after it; a position
  // right after a word or its spaces takes that word.
  void SelectWordAt(std::size_t position);

  // The most bytes that typing and pasting may make the text.
  void SetLimit(std::size_t limit) { limit_ = limit; }
  std::size_t Limit() const { return limit_; }

  // The first byte drawn at the box's left edge.
  std::size_t FirstVisible() const { return firstVisible_; }
  // Scrolls as little as needed so that the caret, a line one pixel wide, lies within
  // `visibleWidth` pixels from the first visible byte; and when the text's end is in view, scrolls
  // back so that no room is wasted on the right while text is hidden on the left.
  void KeepCaretVisible(const CharWidths& widths, int visibleWidth);
  // The caret position nearest to `x` pixels right of the first visible byte's left edge. Left of
  // the box it is the byte before the first visible one, so that dragging there scrolls.
  std::size_t PositionAt(int x, const CharWidths& widths) const;

 private:
  // The edit that can be taken back: at `position` the text now holds `insertedLength` bytes where
  // it held `removed`.
  struct UndoStep {
    std::size_t position = 0;
    std::size_t insertedLength = 0;
    std::string removed;
  };

  // Every change of text goes through here: [start, end) becomes `inserted`, caret after it.
  void Edit(std::size_t start, std::size_t end, std::string_view inserted);
  void RecordForUndo(std::size_t start, std::size_t end, std::size_t insertedLength);
  // Removes the selection, or else [start, end); false when both are empty.
  bool DeleteSelectionOr(std::size_t start, std::size_t end);
  std::size_t StartOfWordBefore(std::size_t position) const;
  std::size_t StartOfNextWord(std::size_t position) const;

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::size_t limit_ = kDefaultLimit;
  std::size_t firstVisible_ = 0;
  UndoStep undo_;
  bool canUndo_ = false;
};

}  // namespace user
