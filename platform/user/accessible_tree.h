// The dialog as assistive technology reads it, worked out from three things and nothing else: the
// declaration of what the dialog means (app/dialog_meaning.h), a snapshot of its controls, and
// what its last paint left drawn (the text runs standing, and the frame's pixels, where the graph
// band shows which curves are drawn). The result is one tree of nodes in reading order: the graph
// with the notice, the instructions, the six rows, the properties panel.
//
// Pure: it uses the standard library and the Win32 types alone, so that every build compiles it,
// the Windows exe too, whatever fills the snapshot (the layer's window tree in the Linux and web
// builds, the system's own windows in the exe).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/dialog_meaning.h"
#include "gdi/surface.h"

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

// One run of text that the paint drew and nothing has covered since.
struct TextRun {
  std::string text;  // Windows-1252 bytes
  RECT cells{};      // frame pixels
};

// One child control of the dialog as it stands.
struct ControlSnapshot {
  HWND window = nullptr;
  std::string className;  // "Button", "Edit", "Static", in any case
  int id = 0;
  RECT bounds{};          // frame pixels
  std::string text;       // Windows-1252
  // An edit box's selection as EM_GETSEL gives it, in bytes (which are characters in Windows-1252);
  // its start is read as the anchor and its end as the caret.
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  bool enabled = true;
  bool visible = true;
};

struct DialogSnapshot {
  HWND window = nullptr;
  std::string caption;                    // Windows-1252
  RECT client{};                          // frame pixels
  std::vector<ControlSnapshot> controls;  // in the dialog's window order
  HWND focus = nullptr;                   // the window with the keyboard focus
  std::vector<TextRun> drawnText;         // in the order drawn
  gdi::Surface frame;                     // the frame as the last paint left it; may be empty
};

// The band of the client area where the dialog draws its graph: the rows above the topmost shown
// control, where no control lies. The curves' sound is read from it too.
RECT GraphBand(const DialogSnapshot& dialog);

// The tree of `dialog` as `meaning` reads it, every node at version 0.
Tree BuildTree(const DialogMeaning& meaning, const DialogSnapshot& dialog);

// Gives `fresh` the versions that follow `old`: a node unchanged keeps its version, a changed or
// new one, and the tree if any node changed or came or went, get the one after old's.
void StampVersions(Tree& fresh, const Tree& old);

// The nodes of `tree` that changed after version `seen`, in reading order.
std::vector<const Node*> ChangedSince(const Tree& tree, std::uint64_t seen);

// The node with this id, or null.
const Node* FindNode(const Tree& tree, std::uint32_t id);

}  // namespace user::accessible
