// The dialog as assistive technology reads it: one tree of nodes in reading order, built from the
// window tree (each control's class, rectangle, text, caret, selection and focus) and from what the
// dialog's last paint left drawn outside the controls (its text, and the curves' colours in the
// graph band). It knows nothing of the program beyond what the dialog and its paint show; the
// Spanish names that the template does not give come from one small table of the layer's own.
//
// Nothing is kept or computed until a host attaches to a dialog: a person who uses no assistive
// technology pays nothing. After a present the host reads the tree and sends on only the nodes
// whose version is newer than the tree's version it saw last. The host acts on the tree by posting
// the host event EventKind::Accessible (host/host.h), which the event pump turns into the
// messages a keyboard would give: the focus set as Tab sets it, a button clicked, a box's text
// replaced as typing replaces it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace user::accessible {

enum class Role : std::uint8_t {
  Dialog,        // the dialog, named by its caption
  Graph,         // the graph band: an image, described by the curves drawn on it
  Notice,        // the reminder notice, while the last paint left it drawn: an alert
  Instructions,  // the instruction labels as one paragraph
  Row,           // one function row: its button, its a box and its b box
  Button,
  EntryBox,
  Properties,    // the properties panel, while drawn: a polite live region of its lines
  TextLine,      // one sentence of the properties panel
};

struct Node {
  std::uint32_t id = 0;      // stable while the dialog lives; never 0
  std::uint32_t parent = 0;  // the parent's id; 0 for the dialog
  Role role = Role::Dialog;
  int row = 0;               // 1 to 6 for a row and its controls, else 0
  std::string name;          // UTF-8, Spanish
  std::string description;   // UTF-8
  std::string value;         // UTF-8: an entry box's text, the notice's or a line's sentence
  RECT bounds{};             // in frame pixels
  bool focusable = false;
  bool focused = false;
  bool editable = false;
  // An entry box's caret and selection, in characters of `value`; the selection runs from the
  // anchor to the caret (equal when nothing is selected).
  int caret = 0;
  int anchor = 0;
  HWND window = nullptr;       // the control; null for what the paint drew
  std::uint64_t version = 0;   // the tree's version when this node last changed
};

struct Tree {
  std::vector<Node> nodes;          // in reading order, the dialog first; a parent before its children
  std::uint32_t focused = 0;        // the node with the keyboard focus, 0 for none
  std::uint64_t version = 0;        // grows at every change of any node, or of which nodes there are
  std::uint64_t layoutVersion = 0;  // the version when nodes last came or went
};

// Starts keeping what the dialog's paints draw. The dialog is repainted at once so that the tree
// knows the text already shown: attach before the person's first input, since a program may draw
// some things only once (the reminder notice is drawn by the paint that refuses an entry, and not
// by the next). Attaching again changes nothing. False for a handle that is no dialog.
bool Attach(HWND dialog);
// Stops keeping it and forgets the tree.
void Detach(HWND dialog);
bool IsAttached(HWND dialog);

// The tree brought up to date with the dialog as it stands; empty for a dialog not attached. Valid
// until the next call for the same dialog.
const Tree& Read(HWND dialog);

// The nodes of `tree` that changed after version `seen`, in reading order.
std::vector<const Node*> ChangedSince(const Tree& tree, std::uint64_t seen);

// The node with this id, or null.
const Node* FindNode(const Tree& tree, std::uint32_t id);

// Carries out one host event of kind Accessible on the dialog; false when its node is unknown or
// cannot do what is asked (the event pump calls this).
bool Perform(HWND dialog, const host::Event& event);

// The host events that ask for the actions, for a host to post.
host::Event FocusEvent(std::uint32_t node);
host::Event PressEvent(std::uint32_t node);
// Replaces the box's whole text with `utf8`, caret at its end, as selecting all and typing would.
host::Event SetTextEvent(std::uint32_t node, std::string_view utf8);
// Sets the box's selection, in characters, from `anchor` to `caret`.
host::Event SelectEvent(std::uint32_t node, int anchor, int caret);

}  // namespace user::accessible
