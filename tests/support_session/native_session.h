// A session's actions as the native host's events: what a host hands the layer when a person
// does each of them. A pointer always moves to where it presses or releases before it does; a
// key that was never pressed is never released; a paste, a copy and a cut are their Control
// chords, with the clipboard set first for a paste; an input method's composition is typed into
// the box as it goes (what it takes back erased with Backspace, as the page shows it in place),
// and a press leaves what it showed there and ends it; there is no composition while no entry
// box has the focus, as an input method has nothing to compose into then; a typed key goes
// down, types its character and goes up; a key the host makes up (a chord's, an erasure's, a
// typed key's) carries the modifiers that the person holds, as every key event does; the pixel
// ratio and the window's size change nothing of the frame (the native window keeps its size), nor
// does the wheel (the dialog takes none). A tap is a click of one press,
// always; a screen reader's focus on a control makes the dialog active, as a press does (and
// brings back the window that lost the keyboard even when it finds none), and moves the focus
// unless it is there already; its actions find their node as the host has set it. Losing the keyboard
// (blur, or a press beside the dialog) releases every key still held and deactivates the dialog;
// until the dialog has the keyboard again (a press on it, which activates it first, or focus
// when it went with the window) keys, text, the clipboard's chords and a screen reader's
// selection go to whatever has it instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "support_session/session_language.h"

namespace session {

// One action's worth of host input: the clipboard's new text if the action sets it, then its events.
struct NativeStep {
  std::optional<std::string> clipboardUtf8;
  std::vector<host::Event> events;
};

class NativeTranslator {
 public:
  // `width` x `height`: the client area, outside which a press is one beside the dialog.
  NativeTranslator(int width = 281, int height = 479) : width_(width), height_(height) {}
  NativeStep Translate(const Action& action);
  // Whether an entry box has the focus, and so the host's text input, for the actions from now on.
  void SetTextInput(bool shown) { textInput_ = shown; }
  // What the next action of a screen reader's aims at, as the host found it in the dialog's
  // accessible model: the node (0 for none) and whether it has the focus already.
  void SetScreenReaderAim(std::uint32_t node, bool focused) { aim_ = {node, focused}; }

 private:
  bool Inside(const Action& action) const;
  void Deactivate(std::vector<host::Event>& events);
  void Activate(std::vector<host::Event>& events);
  void MoveTo(int x, int y, bool buttonDown, std::vector<host::Event>& events);
  void ControlChord(int virtualKey, std::vector<host::Event>& events);
  void Press(int virtualKey, const Action& action, std::vector<host::Event>& events);
  void Release(int virtualKey, const Action& action, std::vector<host::Event>& events);
  void ShowComposed(const std::string& text, std::vector<host::Event>& events);
  bool Holds(int virtualKey) const;
  host::Event MadeUpKey(host::EventKind kind, int virtualKey, bool control) const;

  int width_;
  int height_;
  std::optional<std::pair<int, int>> pointer_;
  std::vector<int> heldKeys_;  // in the order they went down
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool active_ = true;
  std::string composed_;  // what the composition under way shows so far
  bool inactiveWithTheWindow_ = false;  // the dialog lost the keyboard with the window, not to a press beside it
  bool textInput_ = true;
  struct Aim {
    std::uint32_t node = 0;
    bool focused = false;
  } aim_;
};

// Every action's step, with an entry box taken to have the focus throughout.
std::vector<NativeStep> TranslateSession(const std::vector<Action>& actions);

}  // namespace session
