// The module's own copy of the dialog as the program last showed it, and what changed from one copy
// to the next, worked out as the events that assistive technology expects: where the focus went,
// which characters of a text were removed and which inserted, where a caret or a selection moved,
// which names, states and nodes came and went. Plain C++: nothing here knows of ATK, so the rules
// are tested without a bus.
#pragma once

#include <string>
#include <vector>

#include "host/accessibility_module.h"

namespace accessibility {

struct Node {
  int id = 0;
  int role = GRAFEXP_ROLE_LABEL;
  std::string name;
  std::string description;
  std::string text;
  int caret = -1;
  int selectionStart = 0;
  int selectionEnd = 0;
  int x = 0, y = 0, width = 0, height = 0;
  unsigned states = 0;

  bool Has(unsigned state) const { return (states & state) != 0; }
};

struct Snapshot {
  std::string title;
  int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
  bool windowActive = false;
  std::vector<Node> nodes;

  const Node* Find(int id) const;
  // The id of the focused node, or -1 when none has the focus.
  int FocusedId() const;
};

Snapshot CopySnapshot(const GrafexpAccessibleSnapshot& snapshot);

// Characters of a UTF-8 text, and the byte where character `index` starts (the text's size past its end).
int CharacterCount(const std::string& utf8);
std::size_t ByteOfCharacter(const std::string& utf8, int index);
// Characters [start, end) of a UTF-8 text, clamped to it.
std::string Characters(const std::string& utf8, int start, int end);

// One text's change, as one removal followed by one insertion at the same character position; the
// common start and end of both texts are left out.
struct TextChange {
  int position = 0;
  std::string removed;
  std::string inserted;
};
TextChange DiffText(const std::string& before, const std::string& after);

enum class ChangeKind {
  NodeAdded,        // `id` is new; its place among the nodes is `index`
  NodeRemoved,      // `id` has gone; it was at `index`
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
  int id = -1;  // the node; -1 for the window
  int index = 0;
  TextChange text;
  int offset = 0;
  unsigned state = 0;
  bool on = false;
};

// What turns `before` into `after`, in the order a screen reader wants to hear it: nodes that went
// and came, the focus leaving its node, each node's texts, caret and selection, the focus reaching
// its new node, and the window's activation last (or first, when it deactivates).
std::vector<Change> Differences(const Snapshot& before, const Snapshot& after);

}  // namespace accessibility
