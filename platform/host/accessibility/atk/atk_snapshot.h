// The module's own copy of the dialog as the program last showed it, and what changed from one copy
// to the next, worked out as the events that assistive technology expects: where the focus went,
// which characters of a text were removed and which inserted, where a caret or a selection moved,
// which names, states and nodes came and went. Which nodes changed, and whether any came or went,
// the program's versions tell; only those nodes are compared. Plain C++: nothing here knows of ATK,
// so the rules are tested without a bus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/accessibility/accessibility_module.h"

namespace accessibility {

struct Node {
  unsigned id = 0;
  unsigned parentId = 0;
  int role = GRAFEXP_ROLE_LABEL;
  std::string name;
  std::string description;
  std::string text;
  int caret = -1;
  int selectionStart = 0;
  int selectionEnd = 0;
  int x = 0, y = 0, width = 0, height = 0;
  unsigned states = 0;
  std::uint64_t version = 0;  // the snapshot's version when this node last changed

  bool Has(unsigned state) const { return (states & state) != 0; }
};

struct Snapshot {
  std::string title;
  std::string description;
  int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
  bool windowActive = false;
  std::uint64_t version = 0;
  std::uint64_t layoutVersion = 0;
  std::vector<Node> nodes;

  const Node* Find(unsigned id) const;
  // The children of the node `parentId` (0: of the window), in reading order.
  std::vector<const Node*> ChildrenOf(unsigned parentId) const;
  // The node's place among its parent's children, or -1.
  int IndexAmongSiblings(unsigned id) const;
  // The id of the focused node, or 0 when none has the focus.
  unsigned FocusedId() const;
};

Snapshot CopySnapshot(const GrafexpAccessibleSnapshot& snapshot);

// Whether the node is a text that is announced when it appears or changes (a live text, an alert).
inline bool IsAnnounced(const Node& node) {
  return node.role == GRAFEXP_ROLE_LIVE_TEXT || node.role == GRAFEXP_ROLE_ALERT;
}

// Characters of a UTF-8 text, and the byte where character `index` starts (the text's size past its end).
int CharacterCount(const std::string& utf8);
std::size_t ByteOfCharacter(const std::string& utf8, int index);
// Characters [start, end) of a UTF-8 text, clamped to it.
std::string Characters(const std::string& utf8, int start, int end);

// The character at `offset` of a UTF-8 text; "" for any offset outside it, the largest too.
std::string CharacterAt(const std::string& utf8, int offset);

// A field's text with its characters [start, end) replaced as typing would replace them, and where
// the caret is left: after what was inserted. The offsets are clamped to the text; an end below
// zero is the text's end, and an end before the start removes nothing.
struct Replacement {
  std::string text;
  int caret = 0;
};
Replacement ReplaceCharacters(const std::string& utf8, int start, int end, const std::string& inserted);

// One text's change, as one removal followed by one insertion at the same character position; the
// common start and end of both texts are left out.
struct TextChange {
  int position = 0;
  std::string removed;
  std::string inserted;
};
TextChange DiffText(const std::string& before, const std::string& after);

enum class ChangeKind {
  NodeAdded,        // `id` is new, and its parent is not; its place among its parent's children is `index`
  NodeRemoved,      // `id` has gone, and its parent has not; it was at `index` among its parent's children
  NameChanged,
  DescriptionChanged,
  TextChanged,      // `text` holds what was removed and inserted
  CaretMoved,       // `offset` is the new caret
  SelectionChanged,
  StateChanged,     // `state` turned on (`on`) or off
  WindowActivated,
  WindowDeactivated,
  TitleChanged,
  BoundsChanged,
};

struct Change {
  ChangeKind kind;
  unsigned id = 0;  // the node; 0 for the window
  unsigned parentId = 0;  // of an added or removed node
  int index = 0;
  TextChange text;
  int offset = 0;
  unsigned state = 0;
  bool on = false;
};

// What turns `before` into `after`, in the order a screen reader wants to hear it: nodes that went
// and came, the focus leaving its node, each node's texts, caret and selection, the focus reaching
// its new node, and the window's activation last (or first, when it deactivates). Nodes are looked
// for coming and going only when `after`'s layout is newer than `before`, and a node's own changes
// only when it is; a version below `before`'s starts a new count, after which every node is.
std::vector<Change> Differences(const Snapshot& before, const Snapshot& after);

}  // namespace accessibility
