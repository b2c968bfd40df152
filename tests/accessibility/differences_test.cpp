// What the accessibility module sends when the dialog changes: a text's change as one removal and
// one insertion counted in characters (Spanish text holds two-byte ones), and the changes between
// two snapshots in the order a screen reader wants them, looked for where the program's versions say.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "host/accessibility/atk/atk_snapshot.h"

namespace {

using accessibility::Change;
using accessibility::ChangeKind;
using accessibility::Node;
using accessibility::Snapshot;

// One row for DiffText: the two texts and the single replacement expected between them. Applying
// it to `before` means dropping `removed` at `position` and putting `inserted` there.
struct TextCase {
  const char* before;
  const char* after;
  // Characters that both texts share at the start, not bytes. Equal texts share everything, so
  // "15" against "15" gives 2, with nothing removed or inserted.
  int position;
  const char* removed;
  const char* inserted;
};

const TextCase kTextCases[] = {
    {"", "2", 0, "", "2"},
    {"2", "21", 1, "", "1"},
    {"21", "1", 0, "2", ""},
    {"1,5", "1.5", 1, ",", "."},
    {"15", "15", 2, "", ""},
    {"función", "funcion", 5, "ó", "o"},          // ó is one character of two bytes
    {"é", "ée", 1, "", "e"},
    {"aa", "aaa", 2, "", "a"},                  // the common end is not counted twice
    {"xáy", "xéy", 1, "á", "é"},                // two characters that share their first byte
    {"ñ", "ı", 0, "ñ", "ı"},                    // and two that share their last
};

TEST(TextDifference, IsOneRemovalAndOneInsertionInCharacters) {
  for (const TextCase& test : kTextCases) {
    const accessibility::TextChange change = accessibility::DiffText(test.before, test.after);
    EXPECT_EQ(change.position, test.position) << test.before << " -> " << test.after;
    EXPECT_EQ(change.removed, test.removed) << test.before << " -> " << test.after;
    EXPECT_EQ(change.inserted, test.inserted) << test.before << " -> " << test.after;
  }
}

TEST(TextDifference, CharactersAreCountedAndCutByCharacter) {
  EXPECT_EQ(accessibility::CharacterCount("función"), 7);
  // The end is exclusive: 5 to 7 takes characters 5 and 6, which are three bytes. An end of -1
  // means the end of the text, and bounds outside the text are cut to it, so -3 to 99 gives all of
  // "abc".
  EXPECT_EQ(accessibility::Characters("función", 5, 7), "ón");
  EXPECT_EQ(accessibility::Characters("función", 5, -1), "ón");
  EXPECT_EQ(accessibility::Characters("abc", -3, 99), "abc");
}

// Offsets come from whoever is on the bus: any int, the largest and the smallest too.
TEST(TextDifference, AnOffsetOutsideTheTextReadsNoCharacter) {
  EXPECT_EQ(accessibility::CharacterAt("función", 5), "ó");
  for (const int offset : {7, -1, INT_MAX, INT_MIN}) EXPECT_EQ(accessibility::CharacterAt("función", offset), "") << offset;
}

struct ReplaceCase {
  int start;
  int end;
  const char* inserted;
  const char* text;
  int caret;
};

TEST(TextDifference, ReplacingClampsItsOffsetsToTheText) {
  const ReplaceCase cases[] = {
      {1, 2, "é", "1é5", 2},
      {3, 3, "7", "1,57", 4},
      {0, -1, "", "", 0},                 // an end below zero is the text's end
      {2, 1, "x", "1,x5", 3},             // an end before the start removes nothing
      {INT_MAX, INT_MAX, "9", "1,59", 4},  // past the end, typed at the end
      {INT_MIN, 1, "", ",5", 0},
      {0, INT_MAX, "2", "2", 1},
  };
  for (const ReplaceCase& test : cases) {
    const accessibility::Replacement replaced = accessibility::ReplaceCharacters("1,5", test.start, test.end, test.inserted);
    EXPECT_EQ(replaced.text, test.text) << test.start << ", " << test.end;
    EXPECT_EQ(replaced.caret, test.caret) << test.start << ", " << test.end;
  }
}

// An entry with the caret after its last character and an empty selection there. The caret comes
// from a byte count, so it equals a character offset only for ASCII text, which is all these tests
// pass.
Node Field(unsigned id, const std::string& text, bool focused) {
  Node node;
  node.id = id;
  // Has to match the id of the group that Row puts in front of the fields.
  node.parentId = 10;
  node.role = GRAFEXP_ROLE_ENTRY;
  node.text = text;
  node.caret = static_cast<int>(text.size());
  node.selectionStart = node.selectionEnd = node.caret;
  node.states = GRAFEXP_STATE_FOCUSABLE | (focused ? GRAFEXP_STATE_FOCUSED : 0u);
  return node;
}

Snapshot Row(const std::vector<Node>& fields, bool active = true) {
  Snapshot snapshot;
  snapshot.title = "Grafiquemos funciones de la forma:";
  snapshot.windowActive = active;
  Node group;
  group.id = 10;
  group.role = GRAFEXP_ROLE_GROUP;
  snapshot.nodes.push_back(group);
  snapshot.nodes.insert(snapshot.nodes.end(), fields.begin(), fields.end());
  return snapshot;
}

// The snapshot with every node, and its layout, changed at `version`.
Snapshot At(Snapshot snapshot, std::uint64_t version) {
  snapshot.version = snapshot.layoutVersion = version;
  for (Node& node : snapshot.nodes) node.version = version;
  return snapshot;
}

// The changes from `before` to `after` where every node of `after` is newer.
std::vector<Change> Changes(const Snapshot& before, const Snapshot& after) {
  return accessibility::Differences(At(before, 1), At(after, 2));
}

// The changes as "kind id" words, for comparing with a list written out by hand.
std::vector<std::string> Said(const std::vector<Change>& changes) {
  // Indexed by the numeric value of ChangeKind, so the order here must follow the enumeration, and
  // a kind beyond the twelfth needs a name of its own.
  static const char* const kNames[] = {"added",   "removed", "name",    "description", "text",  "caret", "selection",
                                       "state",   "active",  "inactive", "title",      "bounds"};
  std::vector<std::string> said;
  for (const Change& change : changes) {
    std::string word = kNames[static_cast<int>(change.kind)];
    if (change.kind == ChangeKind::StateChanged) word += change.on ? "+" : "-";
    said.push_back(word + " " + std::to_string(change.id));
  }
  return said;
}

TEST(SnapshotDifferences, TypingIsTheTextThenTheCaret) {
  const std::vector<Change> changes = Changes(Row({Field(1, "", true)}), Row({Field(1, "2", true)}));
  EXPECT_EQ(Said(changes), (std::vector<std::string>{"text 1", "caret 1"}));
  EXPECT_EQ(changes[0].text.inserted, "2");
  EXPECT_EQ(changes[1].offset, 1);
}

TEST(SnapshotDifferences, TheFocusLeavesItsNodeBeforeTheNewNodesChangesAndReachesItAfter) {
  Node selected = Field(2, "1", true);
  selected.selectionStart = 0;
  const std::vector<Change> changes = Changes(Row({Field(1, "2", true), Field(2, "1", false)}),
                                                                  Row({Field(1, "2", false), selected}));
  EXPECT_EQ(Said(changes), (std::vector<std::string>{"state- 1", "selection 2", "state+ 2"}));
  EXPECT_EQ(changes.front().state, GRAFEXP_STATE_FOCUSED);
}

TEST(SnapshotDifferences, ANodeAndItsChildrenComingAreOneAddition) {
  Snapshot before = Row({});
  before.nodes.clear();
  const std::vector<Change> changes = Changes(before, Row({Field(1, "", false)}));
  EXPECT_EQ(Said(changes), (std::vector<std::string>{"added 10"}));
  const std::vector<Change> going = Changes(Row({Field(1, "", false), Field(2, "", false)}),
                                                                Row({Field(2, "", false)}));
  ASSERT_EQ(Said(going), (std::vector<std::string>{"removed 1"}));
  EXPECT_EQ(going[0].parentId, 10u);
  EXPECT_EQ(going[0].index, 0);
}

TEST(SnapshotDifferences, TheWindowDeactivatesFirstAndActivatesLast) {
  const Snapshot typed = Row({Field(1, "2", true)}, false);
  EXPECT_EQ(Said(Changes(Row({Field(1, "", true)}, true), typed)),
            (std::vector<std::string>{"inactive 0", "text 1", "caret 1"}));
  EXPECT_EQ(Said(Changes(typed, Row({Field(1, "", true)}, true))),
            (std::vector<std::string>{"text 1", "caret 1", "active 0"}));
}

TEST(SnapshotDifferences, TheSameSnapshotChangesNothing) {
  const Snapshot snapshot = Row({Field(1, "2", true), Field(2, "", false)});
  EXPECT_TRUE(Changes(snapshot, snapshot).empty());
}

// Only the nodes newer than the snapshot shown are compared, and nodes are looked for coming and
// going only when the layout is newer; a version below the one shown is a new count, and everything
// is compared again.
TEST(SnapshotDifferences, TheVersionsTellWhichNodesAreCompared) {
  const Snapshot shown = At(Row({Field(1, "", true), Field(2, "", false)}), 5);
  Snapshot typed = At(Row({Field(1, "2", true)}), 5);
  typed.version = 6;
  EXPECT_TRUE(accessibility::Differences(shown, typed).empty()) << "no node is newer and the layout is the same";
  typed.nodes[1].version = 6;
  EXPECT_EQ(Said(accessibility::Differences(shown, typed)), (std::vector<std::string>{"text 1", "caret 1"}));
  typed.layoutVersion = 6;
  EXPECT_EQ(Said(accessibility::Differences(shown, typed)),
            (std::vector<std::string>{"removed 2", "text 1", "caret 1"}));
  EXPECT_EQ(Said(accessibility::Differences(shown, At(Row({Field(1, "2", true)}), 1))),
            (std::vector<std::string>{"removed 2", "text 1", "caret 1"}))
      << "a new count";
}

}  // namespace
