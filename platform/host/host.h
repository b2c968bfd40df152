// What the window half of the layer needs from the machine it runs on: one top-level window that
// shows a frame of pixels, the person's input as events, the clipboard, and a sound played on request. The SDL2 host gives a
// real window; the headless host gives none and takes its events from a test.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "gdi/high_contrast.h"
#include "gdi/surface.h"

namespace host {

enum class EventKind {
  MouseDown,       // `button` pressed at (x, y), client coordinates; `clicks` counts quick presses
  MouseUp,         // `button` released at (x, y)
  MouseMove,       // pointer moved to (x, y), with `buttonDown` telling whether the left button is held
  KeyDown,         // `key` is a virtual-key code (VK_*, 'A' to 'Z', '0' to '9'); `repeat` for auto-repeat
  KeyUp,
  Text,            // `text` holds characters typed, as UTF-8 (never control characters)
  CloseRequested,  // the close box, or the window manager's close (Alt+F4 where it handles it)
  Exposed,         // the window's pixels were lost or the window restored: everything must be repainted
  Minimized,
  Restored,
  Quit,            // the host is going away (for example its display closed)
  Deactivated,     // the keyboard went to another window (or, on a page, elsewhere on the page)
  Activated,       // the keyboard came back to the window
  Accessible,      // assistive technology acts on the dialog: `action` on the node `node`
  Contrast,        // the system asks for high contrast (`highContrast`, in the pair `contrast`) or stops asking
};

// What assistive technology asks of a node of the accessible model (user/accessible_model.h).
enum class AccessibleAction {
  Focus,    // the node gets the keyboard focus, as Tab gives it
  Press,    // a button is clicked
  SetText,  // an entry box's whole text becomes `text` (UTF-8), as typing over a selection does
  Select,   // an entry box's selection runs from `anchor` to `caret`, in characters
};

enum class MouseButton { Left, Right };

struct Event {
  EventKind kind = EventKind::Quit;
  int x = 0;
  int y = 0;
  bool buttonDown = false;
  MouseButton button = MouseButton::Left;
  int clicks = 1;  // 2 for the second press of a double click, 3 for a third, ...
  int key = 0;
  bool repeat = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
  std::string text;
  AccessibleAction action = AccessibleAction::Focus;
  std::uint32_t node = 0;
  int anchor = 0;
  int caret = 0;
  bool highContrast = false;
  gdi::ContrastPair contrast;
};

class Host {
 public:
  virtual ~Host() = default;

  // Opens the window with a UTF-8 title and a client area of width x height pixels at the top-left
  // corner of the screen. On failure returns false and says why in `error` (one line).
  virtual bool Open(const std::string& titleUtf8, int width, int height, std::string& error) = 0;

  // Shows the frame (width x height as opened) on the screen. Only the rectangles of `changed`
  // (frame coordinates, disjoint, none empty, never none) differ from the frame presented before, so
  // only they need to reach the screen. The first present after Open, and the first after an
  // Exposed or Restored event, name the whole frame.
  virtual void Present(const gdi::Surface& frame, std::span<const RECT> changed) = 0;

  // Waits for the next event. Returns false when there will be no more events.
  virtual bool WaitEvent(Event& event) = 0;
  // Takes the next event if it has already come, without waiting; false when none has. The modal
  // loop delivers every event that is waiting before it paints, so input that arrives together
  // (a click's press and release) is painted once.
  virtual bool PollEvent(Event& event) = 0;

  virtual std::string ClipboardTextUtf8() = 0;
  // Whether a paste may find text, for greying a menu's Pegar: where reading the clipboard is slow or
  // asks the person first (a page), it may be true though the clipboard turns out to be empty.
  virtual bool ClipboardMayHaveText() { return !ClipboardTextUtf8().empty(); }
  virtual void SetClipboardTextUtf8(const std::string& textUtf8) = 0;

  // Plays `samples` (one channel, from -1 to 1, `sampleRate` a second) at once, in place of any sound
  // still playing; a host without sound lets it be. Nothing of the sound is set up before the
  // first call.
  virtual void PlaySound(std::span<const float> samples, int sampleRate) = 0;

  // Closes the window; Open may be called again afterwards.
  virtual void Close() = 0;
};

// The host that the window half uses. The layer's main installs the SDL2 host; a test installs a
// headless one. Installing replaces the previous host. With none installed, CurrentHost is a host
// without a screen: its Open fails and says so, and it has no events and an empty clipboard.
Host& CurrentHost();
void InstallHost(std::unique_ptr<Host> host);

}  // namespace host
