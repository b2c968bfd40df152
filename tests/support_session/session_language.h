// The one text form of a session that every host replays: what a person does to the dialog, one
// action a line, in client pixels and keys. The native headless host, the page's test driver, the
// differential storm and the session fuzzer all read and write it; each host turns an action into
// its own input (see native_session.h for the native host's).
//
//   move X Y | move-held X Y                 the pointer moves (with the left button held)
//   down X Y [CLICKS] | up X Y               the left button (CLICKS: 2 for a double click's second press);
//                                            a press outside the client area is one beside the dialog
//   right-down X Y [CLICKS] | right-up X Y   the right button
//   tap X Y                                  a finger touches the screen there and lifts (a tap is a
//                                            click, and taps never make a double click)
//   wheel DX DY                              the mouse wheel turns where the pointer is, by DX, DY
//                                            CSS pixels (the page scrolls; the dialog takes no wheel)
//   keydown KEY [MODIFIERS] | keyup KEY ...  KEY is a name (Tab, Enter, Escape, Space, Backspace,
//                                            Delete, Home, End, ArrowLeft, ArrowRight, ArrowUp,
//                                            ArrowDown, Insert, Shift, Control, Alt, ContextMenu, F2,
//                                            F4, F10), a letter A-Z, Digit0-Digit9 or a virtual-key code
//                                            (decimal, or hex with 0x); MODIFIERS are shift, control,
//                                            alt, repeat: what is held as the key goes down or up
//   type-key CHARACTER                       the key that types CHARACTER (a small letter, a digit
//                                            or a blank, \x20) pressed and released with nothing held, as
//                                            a keyboard types it: the key goes down, types, goes up
//   text TEXT                                text as an input method or an on-screen keyboard
//                                            commits it, with no key of its own
//   compose-start | compose TEXT | compose-end TEXT
//                                            an input method's composition: begun, showing TEXT,
//                                            committed as TEXT
//   clipboard TEXT                           another program puts TEXT on the system clipboard
//   paste TEXT                               TEXT is on the system clipboard and the person pastes it
//                                            (Ctrl+V, with Control held for the while)
//   copy | cut                               Ctrl+C, Ctrl+X, through the system's clipboard
//   blur | focus                             the window loses the keyboard, and gets it back (also
//                                            written deactivate | activate)
//   zoom RATIO | resize WIDTH HEIGHT         the screen's pixel ratio, the window's size in its pixels
//   ax-focus X Y | ax-press X Y              a screen reader moves the focus to the control drawn at
//                                            X Y, or presses it (a button)
//   ax-select ANCHOR CARET                   a screen reader selects in the focused entry box from
//                                            ANCHOR to CARET (characters)
//   minimize | restore | expose | close      the window's own events (close: the close box)
//
// TEXT is the rest of the line, UTF-8, with \\ for a backslash and \xNN for any other byte that a
// line cannot hold. A line that starts with # is a comment (a generated session names its seed
// there), and blank lines are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

enum class ActionKind {
  Move, MoveHeld, Down, Up, RightDown, RightUp, Tap,
  KeyDown, KeyUp, TypeKey,
  Text, ComposeStart, Compose, ComposeEnd,
  Clipboard, Paste, Copy, Cut,
  Blur, Focus, Zoom, Resize,
  Minimize, Restore, Expose, Close,
  Wheel, AccessibleFocus, AccessiblePress, AccessibleSelect,
};

struct Action {
  ActionKind kind = ActionKind::Expose;
  int x = 0;  // a pointer's or a control's position; a resize's width and height; a wheel's turn;
  int y = 0;  // a selection's anchor and caret
  int clicks = 1;
  int key = 0;  // a virtual-key code; a typed key's own
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool repeat = false;
  double ratio = 1.0;
  std::string text;  // UTF-8 as typed, composed, pasted or put on the clipboard; a typed key's character

  bool operator==(const Action&) const = default;
};

// The action of one line; nullopt for a blank line or a comment. A line that is neither nor an
// action is an error: `error` then says why and the result is nullopt.
std::optional<Action> ParseLine(std::string_view line, std::string& error);

// The line of an action, without its line break: ParseLine gives the action back.
std::string WriteLine(const Action& action);

// Every action of a session's text. Stops at the first line that is no action, and says which in
// `error`; `lenient` skips such lines instead (the fuzzer's inputs are mostly not sessions).
std::vector<Action> ParseSession(std::string_view text, std::string& error, bool lenient = false);

}  // namespace session
