// The module's copy of the dialog and the changes between two copies (atk_snapshot.h).
#include "host/accessibility/atk/atk_snapshot.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace accessibility {
namespace {

// Turns the program's snapshot into strings and nodes of its own, and two such copies into an
// ordered list of changes. CopySnapshot makes the copy; Differences compares the old one with the
// new, using the versions to pass over unchanged nodes, and hands each node's fields to
// AddNodeChanges and each altered text to DiffText. The character functions below serve both that
// comparison and callers that read or edit a text. Offsets given and returned count UTF-8
// characters, while the strings are cut by bytes, so each cut must fall where a character starts.
// Nothing is kept between calls.
std::string OrEmpty(const char* text) { return text != nullptr ? text : ""; }

Change Of(ChangeKind kind, unsigned id = 0) {
  Change change;
  change.kind = kind;
  change.id = id;
  return change;
}

Change StateChange(unsigned id, unsigned state, bool on) {
  Change change = Of(ChangeKind::StateChanged, id);
  change.state = state;
  change.on = on;
  return change;
}

// UTF-8 continuation bytes have the top bits 10, so any other byte opens a character: in "é", C3
// A9, the byte C3 counts and A9 does not.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The length of the bytes that two texts have in common at their start, or at their end, within
// `limit` bytes: a block at a time, so that a long text costs little more than one memcmp.
constexpr std::size_t kCompareBlock = 256;

std::size_t CommonStart(const char* one, const char* other, std::size_t limit) {
  std::size_t common = 0;
  // The bound keeps memcmp inside both texts. A block that differs is not added but walked byte by
  // byte below: with a limit of 600 and a difference at byte 300, one block is taken and the
  // second loop goes from 256 to 300.
  while (common + kCompareBlock <= limit && std::memcmp(one + common, other + common, kCompareBlock) == 0) {
    common += kCompareBlock;
  }
  while (common < limit && one[common] == other[common]) ++common;
  return common;
}

// Both pointers stand one past the last byte, and the texts may differ in length, as only
// distances from the end are compared.
std::size_t CommonEnd(const char* oneEnd, const char* otherEnd, std::size_t limit) {
  std::size_t common = 0;
  while (common + kCompareBlock <= limit &&
         std::memcmp(oneEnd - common - kCompareBlock, otherEnd - common - kCompareBlock, kCompareBlock) == 0) {
    common += kCompareBlock;
  }
  // The cast to a signed type makes the index a true negative: at common 0 it reads the byte just
  // before the end.
  while (common < limit && oneEnd[-1 - static_cast<std::ptrdiff_t>(common)] ==
                               otherEnd[-1 - static_cast<std::ptrdiff_t>(common)]) {
    ++common;
  }
  return common;
}

void AddStateChanges(const Node& before, const Node& after, unsigned states, std::vector<Change>& changes) {
  // When the mask holds the top bit, `state <= states` stays true up to that bit, and the next
  // shift gives 0. Without the test for 0 the loop would then run forever.
  for (unsigned state = 1; state != 0 && state <= states; state <<= 1) {
    if ((states & state) == 0 || before.Has(state) == after.Has(state)) continue;
    changes.push_back(StateChange(after.id, state, after.Has(state)));
  }
}

// The changes of one node that stays, except its focus.
void AddNodeChanges(const Node& before, const Node& after, std::vector<Change>& changes) {
  if (before.name != after.name) changes.push_back(Of(ChangeKind::NameChanged, after.id));
  if (before.description != after.description) {
    changes.push_back(Of(ChangeKind::DescriptionChanged, after.id));
  }
  if (before.text != after.text) {
    Change change = Of(ChangeKind::TextChanged, after.id);
    change.text = DiffText(before.text, after.text);
    changes.push_back(std::move(change));
  }
  // A caret below zero is no position to report, so a caret that disappears sends nothing.
  if (before.caret != after.caret && after.caret >= 0) {
    Change change = Of(ChangeKind::CaretMoved, after.id);
    change.offset = after.caret;
    changes.push_back(change);
  }
  // Equal ends mean that nothing is selected. Going from 3,3 to 5,5 is therefore no change of
  // selection, while 3,3 to 3,6 is one.
  const bool hadSelection = before.selectionStart != before.selectionEnd;
  const bool hasSelection = after.selectionStart != after.selectionEnd;
  if ((hadSelection || hasSelection) &&
      (before.selectionStart != after.selectionStart || before.selectionEnd != after.selectionEnd)) {
    changes.push_back(Of(ChangeKind::SelectionChanged, after.id));
  }
  // Focus is masked out because Differences reports it itself, before and after the nodes' other
  // changes; left in, it would be told twice.
  AddStateChanges(before, after, ~GRAFEXP_STATE_FOCUSED, changes);
  if (before.x != after.x || before.y != after.y || before.width != after.width || before.height != after.height) {
    changes.push_back(Of(ChangeKind::BoundsChanged, after.id));
  }
}

// Whether `node` is missing from `other` while its parent is not: a node that goes or comes with its
// parent goes unannounced, as its parent's going or coming says it.
bool MissingAlone(const Node& node, const Snapshot& other) {
  return other.Find(node.id) == nullptr && (node.parentId == 0 || other.Find(node.parentId) != nullptr);
}

// The node's coming or going, with its place among its parent's children in `snapshot`.
Change MembershipChange(ChangeKind kind, const Snapshot& snapshot, const Node& node) {
  Change change = Of(kind, node.id);
  change.parentId = node.parentId;
  // The index holds for the snapshot passed in, so a removed node needs the old one, where it
  // still has siblings, and an added node the new one.
  change.index = snapshot.IndexAmongSiblings(node.id);
  return change;
}

// The nodes that went, the last first, and the nodes that came.
void AddComingAndGoing(const Snapshot& before, const Snapshot& after, std::vector<Change>& changes) {
  // Going backwards keeps the indexes right for a listener that applies them one by one. If B and
  // C leave A, B, C, then C goes from 2 and B from 1; forwards, C would already have slid to 1.
  for (auto node = before.nodes.rbegin(); node != before.nodes.rend(); ++node) {
    if (MissingAlone(*node, after)) changes.push_back(MembershipChange(ChangeKind::NodeRemoved, before, *node));
  }
  for (const Node& node : after.nodes) {
    if (MissingAlone(node, before)) changes.push_back(MembershipChange(ChangeKind::NodeAdded, after, node));
  }
}

}  // namespace

// The pointer leads into `nodes`, so it holds only until that vector is altered or destroyed.
const Node* Snapshot::Find(unsigned id) const {
  const auto found = std::find_if(nodes.begin(), nodes.end(), [id](const Node& node) { return node.id == id; });
  return found != nodes.end() ? &*found : nullptr;
}

std::vector<const Node*> Snapshot::ChildrenOf(unsigned parentId) const {
  std::vector<const Node*> children;
  for (const Node& node : nodes) {
    if (node.parentId == parentId) children.push_back(&node);
  }
  return children;
}

int Snapshot::IndexAmongSiblings(unsigned id) const {
  const Node* node = Find(id);
  if (node == nullptr) return -1;
  const std::vector<const Node*> siblings = ChildrenOf(node->parentId);
  // This compares addresses, which works because Find and ChildrenOf both point into the same
  // `nodes`.
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
}

unsigned Snapshot::FocusedId() const {
  for (const Node& node : nodes) {
    if (node.Has(GRAFEXP_STATE_FOCUSED)) return node.id;
  }
  return 0;
}

// The strings are duplicated, so the result does not depend on the program's memory afterwards. A
// null string becomes an empty one.
Snapshot CopySnapshot(const GrafexpAccessibleSnapshot& snapshot) {
  Snapshot copy;
  copy.title = OrEmpty(snapshot.title);
  copy.description = OrEmpty(snapshot.description);
  copy.windowX = snapshot.windowX;
  copy.windowY = snapshot.windowY;
  copy.windowWidth = snapshot.windowWidth;
  copy.windowHeight = snapshot.windowHeight;
  copy.windowActive = snapshot.windowActive != 0;
  copy.version = snapshot.version;
  copy.layoutVersion = snapshot.layoutVersion;
  for (int i = 0; i < snapshot.nodeCount; ++i) {
    const GrafexpAccessibleNode& node = snapshot.nodes[i];
    copy.nodes.push_back({.id = node.id,
                          .parentId = node.parentId,
                          .role = node.role,
                          .name = OrEmpty(node.name),
                          .description = OrEmpty(node.description),
                          .text = OrEmpty(node.text),
                          .caret = node.caret,
                          .selectionStart = node.selectionStart,
                          .selectionEnd = node.selectionEnd,
                          .x = node.x,
                          .y = node.y,
                          .width = node.width,
                          .height = node.height,
                          .states = node.states,
                          .version = node.version});
  }
  return copy;
}

int CharacterCount(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), StartsCharacter));
}

std::size_t ByteOfCharacter(const std::string& utf8, int index) {
  int seen = 0;
  for (std::size_t byte = 0; byte < utf8.size(); ++byte) {
    if (!StartsCharacter(utf8[byte])) continue;
    // An index equal to the character count, or a negative one, matches no character and ends at
    // the text's size.
    if (seen == index) return byte;
    ++seen;
  }
  return utf8.size();
}

std::string Characters(const std::string& utf8, int start, int end) {
  const int count = CharacterCount(utf8);
  start = std::clamp(start, 0, count);
  // The start is clamped first because it is the lower bound here. Characters 1 to 3 of "héllo"
  // are bytes 1 to 4, "él".
  end = std::clamp(end < 0 ? count : end, start, count);
  const std::size_t from = ByteOfCharacter(utf8, start);
  return utf8.substr(from, ByteOfCharacter(utf8, end) - from);
}

std::string CharacterAt(const std::string& utf8, int offset) {
  // Testing first keeps `offset + 1` from overflowing. It also stops an offset of -5, whose end of
  // -4 would mean the text's end to Characters and return the whole text.
  if (offset < 0 || offset >= CharacterCount(utf8)) return {};
  return Characters(utf8, offset, offset + 1);
}

Replacement ReplaceCharacters(const std::string& utf8, int start, int end, const std::string& inserted) {
  const int count = CharacterCount(utf8);
  start = std::clamp(start, 0, count);
  end = end < 0 ? count : std::clamp(end, start, count);
  // Replacing characters 1 to 3 of "abcd" with "X" gives "aXd" and the caret 2.
  return {.text = Characters(utf8, 0, start) + inserted + Characters(utf8, end, count),
          .caret = start + CharacterCount(inserted)};
}

// Compared byte for byte, once from each end: UTF-8 is prefix-free, so the common start of the
// bytes, cut back to where a character starts in both texts, is the common start in characters,
// and the same holds for the common end.
TextChange DiffText(const std::string& before, const std::string& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  const auto startsAt = [](const std::string& text, std::size_t byte) {
    // The end of a text counts as a boundary, so the common start may take in the whole of the
    // shorter text.
    return byte == text.size() || StartsCharacter(text[byte]);
  };
  // From "é" (C3 A9) to "è" (C3 A8) one byte is common, but it is half a character, so the next
  // line steps back to 0 and the whole letter is replaced.
  std::size_t prefix = CommonStart(before.data(), after.data(), shorter);
  while (prefix > 0 && !(startsAt(before, prefix) && startsAt(after, prefix))) --prefix;
  // The limit leaves out the bytes already in the common start. From "aa" to "aaa" the start takes
  // 2 and leaves 0, so one "a" is inserted at 2; otherwise the two ends would overlap and the
  // lengths below wrap around. Testing one text is enough for the step back, as the common bytes
  // are equal in both.
  std::size_t suffix = CommonEnd(before.data() + before.size(), after.data() + after.size(), shorter - prefix);
  while (suffix > 0 && !StartsCharacter(before[before.size() - suffix])) --suffix;
  const auto prefixEnd = before.begin() + static_cast<std::ptrdiff_t>(prefix);
  return {.position = static_cast<int>(std::count_if(before.begin(), prefixEnd, StartsCharacter)),
          .removed = before.substr(prefix, before.size() - suffix - prefix),
          .inserted = after.substr(prefix, after.size() - suffix - prefix)};
}

std::vector<Change> Differences(const Snapshot& before, const Snapshot& after) {
  std::vector<Change> changes;
  if (before.windowActive && !after.windowActive) changes.push_back(Of(ChangeKind::WindowDeactivated));
  if (before.title != after.title) changes.push_back(Of(ChangeKind::TitleChanged));
  if (before.description != after.description) changes.push_back(Of(ChangeKind::DescriptionChanged));
  if (before.windowX != after.windowX || before.windowY != after.windowY ||
      before.windowWidth != after.windowWidth || before.windowHeight != after.windowHeight) {
    changes.push_back(Of(ChangeKind::BoundsChanged));
  }
  // With versions 7 and then 3 the count has restarted, so `seen` is 0 and any node with a version
  // above 0 is compared.
  const std::uint64_t seen = after.version >= before.version ? before.version : 0;
  if (after.layoutVersion > seen) AddComingAndGoing(before, after, changes);
  const unsigned focusBefore = before.FocusedId();
  const unsigned focusAfter = after.FocusedId();
  // A focused node that has gone gets no loss of focus, as its removal or its parent's covers it.
  if (focusBefore != focusAfter && focusBefore != 0 && after.Find(focusBefore) != nullptr) {
    changes.push_back(StateChange(focusBefore, GRAFEXP_STATE_FOCUSED, false));
  }
  for (const Node& node : after.nodes) {
    if (node.version <= seen) continue;
    // A node without an old self is new, so there is nothing to compare it with.
    if (const Node* old = before.Find(node.id)) AddNodeChanges(*old, node, changes);
  }
  if (focusBefore != focusAfter && focusAfter != 0) {
    changes.push_back(StateChange(focusAfter, GRAFEXP_STATE_FOCUSED, true));
  }
  if (!before.windowActive && after.windowActive) changes.push_back(Of(ChangeKind::WindowActivated));
  return changes;
}

}  // namespace accessibility
