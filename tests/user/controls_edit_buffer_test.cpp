// The edit box's text model without any window: editing, caret motion, selection, the length
// limit, and the scrolling that keeps the caret in view.
#include "user/edit_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using user::CaretMotion;
using user::CharWidths;
using user::EditBuffer;

// SetText must come before Select: it puts the caret back at the start, and Select clamps
// positions to the length of the text it finds. Anchor and caret follow Select's rules, so 0, -1
// selects everything and an anchor greater than the caret makes a backward selection.
EditBuffer BufferWith(const std::string& text, long anchor, long caret) {
  EditBuffer buffer;
  buffer.SetText(text);
  buffer.Select(anchor, caret);
  return buffer;
}

// One edit and its outcome. The anchor may lie after the caret, so a row can also show that an
// edit works on the span between them whichever way it was selected.
struct EditCase {
  const char* name;
  const char* text;
  long anchor;
  long caret;
  std::function<bool(EditBuffer&)> edit;
  // What the edit itself must return: false when there was nothing to insert or remove, as for
  // Backspace at position 0.
  bool changed;
  const char* expectedText;
  std::size_t expectedCaret;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

bool Type(EditBuffer& b, const char* s) { return b.ReplaceSelection(s); }

// In TypeReplacesTheSelection, anchor 4 and caret 1 span bytes 1 to 3, "ell". They give way to
// "X", leaving "hXo" with the caret after the new byte, at 1 + 1 = 2.
const EditCase kEdits[] = {
    {"TypeInsertsAtTheCaret", "125", 2, 2, [](EditBuffer& b) { return Type(b, "4"); }, true, "1245", 3},
    {"TypeReplacesTheSelection", "hello", 4, 1, [](EditBuffer& b) { return Type(b, "X"); }, true, "hXo", 2},
    {"EmptyTextDeletesTheSelection", "hello", 0, 2, [](EditBuffer& b) { return Type(b, ""); }, true, "llo", 0},
    {"EmptyTextOnACaretChangesNothing", "ab", 1, 1, [](EditBuffer& b) { return Type(b, ""); }, false, "ab", 1},
    {"BackspaceRemovesTheByteBefore", "abc", 2, 2, [](EditBuffer& b) { return b.DeleteBackward(); }, true, "ac", 1},
    {"BackspaceAtTheStartDoesNothing", "abc", 0, 0, [](EditBuffer& b) { return b.DeleteBackward(); }, false, "abc", 0},
    {"BackspaceRemovesOnlyTheSelection", "abcdef", 1, 4, [](EditBuffer& b) { return b.DeleteBackward(); }, true, "aef", 1},
    {"DeleteRemovesTheByteAfter", "abc", 1, 1, [](EditBuffer& b) { return b.DeleteForward(); }, true, "ac", 1},
    {"DeleteAtTheEndDoesNothing", "abc", 3, 3, [](EditBuffer& b) { return b.DeleteForward(); }, false, "abc", 3},
    {"DeleteRemovesOnlyTheSelection", "abcdef", 5, 2, [](EditBuffer& b) { return b.DeleteForward(); }, true, "abf", 2},
    {"HighBytesAreKeptAsTheyAre", "x", 1, 1, [](EditBuffer& b) { return Type(b, "\xE1\xF3"); }, true, "x\xE1\xF3", 3},
};

class EditBufferEditing : public testing::TestWithParam<EditCase> {};

TEST_P(EditBufferEditing, ChangesTextAndCaret) {
  const EditCase& c = GetParam();
  EditBuffer buffer = BufferWith(c.text, c.anchor, c.caret);
  EXPECT_EQ(c.edit(buffer), c.changed);
  EXPECT_EQ(buffer.Text(), c.expectedText);
  EXPECT_EQ(buffer.Caret(), c.expectedCaret);
  // Every edit leaves a bare caret, even one that changed nothing, so expectedCaret stands for the
  // anchor too.
  EXPECT_FALSE(buffer.HasSelection());
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EditBufferEditing, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<EditCase>& param) { return param.param.name; });

struct MotionCase {
  const char* name;
  long anchor;
  long caret;
  CaretMotion motion;
  // With extend the anchor stays and only the caret moves; without it both end at the caret's new
  // place. From anchor 1, caret 4, a plain Left gives 3, 3: it steps from the caret rather than
  // jumping to the selection's edge.
  bool extend;
  std::size_t expectedAnchor;
  std::size_t expectedCaret;
};

void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }

// All on the text "abcdef".
const MotionCase kMotions[] = {
    {"LeftMovesOneByte", 3, 3, CaretMotion::Left, false, 2, 2},
    {"LeftStopsAtTheStart", 0, 0, CaretMotion::Left, false, 0, 0},
    {"RightStopsAtTheEnd", 6, 6, CaretMotion::Right, false, 6, 6},
    {"LeftMovesFromTheCaretUnselecting", 1, 4, CaretMotion::Left, false, 3, 3},
    {"RightMovesFromTheCaretUnselecting", 4, 1, CaretMotion::Right, false, 2, 2},
    {"ShiftLeftGrowsTheSelection", 3, 3, CaretMotion::Left, true, 3, 2},
    {"ShiftRightShrinksFromTheLeft", 4, 1, CaretMotion::Right, true, 4, 2},
    {"ShiftHomeSelectsToTheStart", 4, 4, CaretMotion::Home, true, 4, 0},
    {"ShiftEndSelectsToTheEnd", 2, 2, CaretMotion::End, true, 2, 6},
    {"HomeDropsTheSelection", 2, 5, CaretMotion::Home, false, 0, 0},
    {"EndDropsTheSelection", 5, 2, CaretMotion::End, false, 6, 6},
};

class EditBufferMotion : public testing::TestWithParam<MotionCase> {};

TEST_P(EditBufferMotion, MovesCaretAndAnchor) {
  const MotionCase& c = GetParam();
  EditBuffer buffer = BufferWith("abcdef", c.anchor, c.caret);
  buffer.MoveCaret(c.motion, c.extend);
  EXPECT_EQ(buffer.Anchor(), c.expectedAnchor);
  EXPECT_EQ(buffer.Caret(), c.expectedCaret);
  EXPECT_EQ(buffer.Text(), "abcdef");
}

INSTANTIATE_TEST_SUITE_P(Cases, EditBufferMotion, testing::ValuesIn(kMotions),
                         [](const testing::TestParamInfo<MotionCase>& param) { return param.param.name; });

// The steps share one buffer and their order matters: the negative anchor below leaves the caret
// at 2 only because the selection before it put it there.
TEST(EditBufferSelect, FollowsTheEditBoxSelectionRules) {
  EditBuffer buffer = BufferWith("abcdef", 0, -1);
  EXPECT_EQ(buffer.SelectedText(), "abcdef");  // 0, -1 selects all

  buffer.Select(5, 2);  // a backward selection keeps its direction
  EXPECT_EQ(buffer.SelectionStart(), 2u);
  EXPECT_EQ(buffer.SelectionEnd(), 5u);
  EXPECT_EQ(buffer.Caret(), 2u);
  EXPECT_EQ(buffer.SelectedText(), "cde");

  buffer.Select(-1, 0);  // a negative anchor drops the selection, the caret stays
  EXPECT_FALSE(buffer.HasSelection());
  EXPECT_EQ(buffer.Caret(), 2u);

  buffer.Select(100, 200);  // past the end means the end
  EXPECT_EQ(buffer.Anchor(), 6u);
  EXPECT_EQ(buffer.Caret(), 6u);
}

TEST(EditBufferSelect, SetTextStartsAfreshAtTheStart) {
  EditBuffer buffer = BufferWith("abcdef", 1, 4);
  // The old caret, 4, would lie beyond the two bytes of the new text, so the position cannot be
  // carried over.
  buffer.SetText("xy");
  EXPECT_EQ(buffer.Text(), "xy");
  EXPECT_EQ(buffer.Caret(), 0u);
  EXPECT_FALSE(buffer.HasSelection());
  EXPECT_EQ(buffer.FirstVisible(), 0u);
}

TEST(EditBufferLimit, TypingAndPastingStopAtTheLimitButSetTextDoesNot) {
  EditBuffer buffer;
  buffer.SetLimit(5);
  buffer.SetText("abcd");
  // SetText left the caret at 0. Moving it to the end makes the next insertion append, with 5 - 4
  // = 1 byte of room.
  buffer.Select(4, 4);
  EXPECT_TRUE(buffer.ReplaceSelection("xyz"));  // only what fits goes in
  EXPECT_EQ(buffer.Text(), "abcdx");
  EXPECT_EQ(buffer.Caret(), 5u);

  EXPECT_FALSE(buffer.ReplaceSelection("q"));  // full: a typed byte is refused
  EXPECT_EQ(buffer.Text(), "abcdx");

  // The selected byte's room counts as free: 5 - (5 - 1) = 1, so one byte fits although the text
  // is at its limit.
  buffer.Select(0, 1);
  EXPECT_TRUE(buffer.ReplaceSelection("Q"));  // over a selection there is room again
  EXPECT_EQ(buffer.Text(), "Qbcdx");

  buffer.SetText("longer than five");
  EXPECT_EQ(buffer.Text(), "longer than five");
  // All 16 bytes are selected, so none count against the limit and the first five of the new ones
  // go in.
  buffer.Select(0, -1);
  EXPECT_TRUE(buffer.ReplaceSelection("0123456789"));
  EXPECT_EQ(buffer.Text(), "01234");
}

TEST(EditBufferLimit, Takes30000BytesByDefault) {
  EditBuffer buffer;
  EXPECT_TRUE(buffer.ReplaceSelection(std::string(40000, 'x')));  // a long paste keeps what fits
  EXPECT_EQ(buffer.Text().size(), 30000u);
  EXPECT_FALSE(buffer.ReplaceSelection("y"));
  // Raising the limit keeps the text. The caret is still behind the 30000 bytes, and the next
  // 100000 are added there in full.
  buffer.SetLimit(EditBuffer::kLargestLimit);
  EXPECT_TRUE(buffer.ReplaceSelection(std::string(100000, 'x')));
  EXPECT_EQ(buffer.Text().size(), 130000u);
}

// Every byte 5 pixels wide, and a box of 21 pixels: 20 pixels of text and the caret's pixel, so
// four bytes are in view at a time.
CharWidths Uniform(int width) {
  CharWidths widths;
  widths.fill(width);
  return widths;
}
constexpr int kBox = 21;

// Each step moves the caret, then calls KeepCaretVisible, which starts from the first visible byte
// the step before left behind.
TEST(EditBufferScrolling, KeepsTheCaretInViewByScrollingAsLittleAsNeeded) {
  const CharWidths widths = Uniform(5);
  EditBuffer buffer = BufferWith("abcdefghij", 4, 4);
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 0u);  // "abcd" and the caret after it fit exactly

  // The caret is now at 5. Bytes 0 to 4 need 25 pixels and only 20 are free, so the view starts at
  // byte 1.
  buffer.MoveCaret(CaretMotion::Right, false);
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 1u);  // one byte more: scrolled by one

  buffer.MoveCaret(CaretMotion::End, false);
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 6u);  // "ghij" in view

  buffer.Select(3, 3);
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 3u);  // left of the view: the caret's byte comes first

  buffer.MoveCaret(CaretMotion::Home, false);
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 0u);
}

TEST(EditBufferScrolling, DeletingAtTheEndBringsHiddenTextBackIntoView) {
  const CharWidths widths = Uniform(5);
  EditBuffer buffer = BufferWith("abcdefghij", 10, 10);
  buffer.KeepCaretVisible(widths, kBox);
  ASSERT_EQ(buffer.FirstVisible(), 6u);
  // Eight bytes remain. A view still starting at 6 would show only "gh", so it moves back to 8 - 4
  // = 4.
  buffer.DeleteBackward();
  buffer.DeleteBackward();
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 4u);  // "efgh" fills the box again
  buffer.SelectAll();
  buffer.DeleteBackward();
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 0u);
}

TEST(EditBufferScrolling, UsesEachBytesOwnWidth) {
  CharWidths widths = Uniform(3);
  // The table is indexed by byte value. Were every byte 3 pixels wide, all five would take 15 and
  // nothing would scroll.
  widths['W'] = 12;
  EditBuffer buffer = BufferWith("WWWii", 5, 5);  // 36 + 6 pixels
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 2u);  // "Wii" is 18 pixels; "WWii" would be 30
}

TEST(EditBufferScrolling, ReachesTheEndOfAVeryLongText) {
  const CharWidths widths = Uniform(5);
  EditBuffer buffer;
  // This must precede the insertion, or the default limit would cut the text to 30000 bytes.
  buffer.SetLimit(EditBuffer::kLargestLimit);
  buffer.ReplaceSelection(std::string(100000, '7'));
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 100000u - 4);
  buffer.MoveCaret(CaretMotion::Home, false);
  buffer.KeepCaretVisible(widths, kBox);
  EXPECT_EQ(buffer.FirstVisible(), 0u);
}

TEST(EditBufferHitTest, PicksTheNearestGapBetweenBytes) {
  const CharWidths widths = Uniform(6);
  EditBuffer buffer = BufferWith("abcdefghij", 10, 10);
  buffer.KeepCaretVisible(widths, kBox);  // 20 pixels hold three bytes: "hij" from byte 7
  // The positions below are counted from this byte, so the test stops here if the view starts
  // elsewhere.
  ASSERT_EQ(buffer.FirstVisible(), 7u);
  EXPECT_EQ(buffer.PositionAt(0, widths), 7u);
  EXPECT_EQ(buffer.PositionAt(2, widths), 7u);   // left half of 'h'
  // A byte's exact middle, 3 of 6 pixels, already belongs to the gap after it.
  EXPECT_EQ(buffer.PositionAt(3, widths), 8u);   // right half of 'h'
  // 'j' covers pixels 12 to 17 with its middle at 15, so 14 falls to the gap before it, 7 + 2 = 9.
  EXPECT_EQ(buffer.PositionAt(14, widths), 9u);  // left half of 'j'
  // Beyond the last byte the answer stays at the text's length.
  EXPECT_EQ(buffer.PositionAt(500, widths), 10u);
  EXPECT_EQ(buffer.PositionAt(-4, widths), 6u);  // left of the box: one byte further, to scroll
}

}  // namespace
