// A session's actions as the native host's events: what the SDL2 host hands the layer when a
// person does each of them. A pointer always moves to where it presses or releases before it does;
// a key that was never pressed is never released; losing the keyboard releases every key still
// held, as SDL does; a paste, a copy and a cut are their Control chords, with the clipboard set first
// for a paste; an input method's composition reaches the program when it is committed; the pixel
// ratio and the window's size change nothing of the frame (the native window keeps its size).
#pragma once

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
  NativeStep Translate(const Action& action);

 private:
  void MoveTo(int x, int y, bool buttonDown, std::vector<host::Event>& events);
  void ControlChord(int virtualKey, std::vector<host::Event>& events);
  void Press(int virtualKey, const Action& action, std::vector<host::Event>& events);
  void Release(int virtualKey, const Action& action, std::vector<host::Event>& events);

  std::optional<std::pair<int, int>> pointer_;
  std::vector<int> heldKeys_;  // in the order they went down
};

std::vector<NativeStep> TranslateSession(const std::vector<Action>& actions);

}  // namespace session
