// The boundary between the program and its two accessibility modules, shared objects that it
// loads only when a bus may be there (host/accessibility/accessibility_bus.h), so that a person who uses no
// assistive technology never loads ATK or GLib: the switch module, which tells whether the desktop
// has accessibility on (through libdbus, which SDL has loaded already where there is a session
// bus), and the bridge's module, which puts the window on the accessibility bus through ATK and its
// AT-SPI bridge.
//
// Plain C types only cross it: the program links its C++ runtime in and the module takes the
// shared one, so no object is made on one side and freed on the other. The module copies what it
// is given before the call returns, and the program copies what the module hands it.
#pragma once

extern "C" {

// What a node of the dialog is to assistive technology.
enum GrafexpAccessibleRole {
  GRAFEXP_ROLE_LABEL = 0,     // fixed text, such as the instructions
  GRAFEXP_ROLE_BUTTON = 1,    // a push button; its action is "click"
  GRAFEXP_ROLE_ENTRY = 2,     // a one-line text field the person can type into
  GRAFEXP_ROLE_IMAGE = 3,     // the graph, described in words
  GRAFEXP_ROLE_LIVE_TEXT = 4, // text the program writes itself and that is announced when it changes
  GRAFEXP_ROLE_GROUP = 5,     // controls that belong together, such as one function row
  GRAFEXP_ROLE_ALERT = 6,     // a notice that is announced at once when it appears
};

enum GrafexpAccessibleState : unsigned {
  GRAFEXP_STATE_FOCUSABLE = 1u << 0,
  GRAFEXP_STATE_FOCUSED = 1u << 1,
  GRAFEXP_STATE_VISIBLE = 1u << 2,
  GRAFEXP_STATE_ENABLED = 1u << 3,
};

// One node of the dialog, in the dialog's reading order, a parent before its children. Texts are
// UTF-8; offsets count characters.
struct GrafexpAccessibleNode {
  unsigned id;              // the same node keeps its id from one snapshot to the next; never 0
  unsigned parentId;        // 0 for a child of the window itself
  int role;                 // a GrafexpAccessibleRole
  const char* name;
  const char* description;  // empty when the node has none
  const char* text;         // a field's value, a label's or a live text's words; empty for others
  int caret;                // -1 where the node has no caret
  int selectionStart;       // selectionStart == selectionEnd when nothing is selected
  int selectionEnd;
  int x, y, width, height;  // in the window, in screen pixels
  unsigned states;          // GrafexpAccessibleState bits
  unsigned long long version;  // the snapshot's version when this node last changed
};

// The whole dialog as it is shown now.
struct GrafexpAccessibleSnapshot {
  const char* title;        // the window's caption, UTF-8
  const char* description;  // how the dialog is used, UTF-8; empty when it says nothing
  int windowX, windowY;     // the window's client area on the screen
  int windowWidth, windowHeight;
  int windowActive;         // nonzero while the window has the keyboard
  // Grows whenever a node changes or nodes come or go; one below the snapshot before's starts a new
  // count, after which every node counts as changed.
  unsigned long long version;
  unsigned long long layoutVersion;  // the version when nodes last came or went
  const GrafexpAccessibleNode* nodes;
  int nodeCount;
};

// What assistive technology asked the program to do, as the person would by keyboard or mouse.
enum GrafexpAccessibleRequestKind {
  GRAFEXP_REQUEST_FOCUS = 0,   // move the keyboard focus to the node
  GRAFEXP_REQUEST_PRESS = 1,   // click the button
  GRAFEXP_REQUEST_SET_TEXT = 2,  // the field's whole text becomes `text`
  GRAFEXP_REQUEST_SELECT = 3,  // the field's selection runs from character `anchor` to `caret`
};

struct GrafexpAccessibleRequest {
  int kind;  // a GrafexpAccessibleRequestKind
  unsigned nodeId;
  const char* text;  // UTF-8; empty for requests without text
  int anchor;
  int caret;
};

// How the module reaches the program, on the module's own thread: `listening` once the bridge is
// up and wants snapshots, `request` for each request, which the program hands over to its UI thread
// before it returns.
struct GrafexpAccessibilityHost {
  void* context;
  void (*listening)(void* context);
  void (*request)(void* context, const GrafexpAccessibleRequest* request);
};

// The switch module's one call: waits on the calling thread until the desktop's accessibility
// switch is on, and says how the wait ended.
enum GrafexpSwitchAnswer {
  GRAFEXP_SWITCH_ON = 1,    // accessibility is on
  GRAFEXP_SWITCH_NONE = 0,  // there is no session bus, or no accessibility service on it to ask
  GRAFEXP_SWITCH_GONE = -1, // the session bus went away while the switch was off
};
typedef int (*GrafexpAccessibilitySwitchWait)(void);
#define GRAFEXP_ACCESSIBILITY_SWITCH_WAIT "grafexp_accessibility_switch_wait"

// Runs the bridge on the calling thread, which it keeps, with GLib's main context of its own:
// brings the bridge up and serves the bus. Returns 0 at once when no bus answers; it returns
// nothing otherwise.
typedef int (*GrafexpAccessibilityRun)(const GrafexpAccessibilityHost* host);
#define GRAFEXP_ACCESSIBILITY_RUN "grafexp_accessibility_run"

// Hands the module the dialog as it is shown now; callable from any thread once the module has
// said it listens. What changed since the snapshot before, as the versions tell, reaches the bus as
// the events a screen reader listens for.
typedef void (*GrafexpAccessibilityPublish)(const GrafexpAccessibleSnapshot* snapshot);
#define GRAFEXP_ACCESSIBILITY_PUBLISH "grafexp_accessibility_publish"

// A key pressed or released on the window, as the X server gave it, for the screen reader to hear
// before the program does: it echoes what is typed, and takes its own commands' keys for itself.
struct GrafexpAccessibleKey {
  int pressed;          // nonzero for a press, zero for a release
  unsigned modifiers;   // the X event's modifier state (Shift 1, Lock 2, Control 4, Mod1 8, ...)
  unsigned keysym;      // the X key symbol
  unsigned keycode;     // the X key code
  const char* text;     // UTF-8: what the key types, else the key symbol's name
  unsigned timestamp;   // the X event's time, in milliseconds
};

// Hands a key to the listeners that assistive technology has registered, waiting for their answer
// for a moment at most; callable from any thread once the module listens. Nonzero when a listener
// took the key for itself: the program then does nothing with it.
typedef int (*GrafexpAccessibilityKey)(const GrafexpAccessibleKey* key);
#define GRAFEXP_ACCESSIBILITY_KEY "grafexp_accessibility_key"

}  // extern "C"
