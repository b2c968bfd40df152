// The translation keeps only what the native host would know: where the pointer is and which keys
// are down. Everything else the action says is handed on as it is.
#include "support_session/native_session.h"

#include <algorithm>
#include <utility>

namespace session {
namespace {

constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kAlt = 0x12;

host::Event KeyEvent(host::EventKind kind, int virtualKey, bool shift, bool control, bool alt, bool repeat) {
  host::Event event;
  event.kind = kind;
  event.key = virtualKey;
  event.shift = shift;
  event.control = control;
  event.alt = alt;
  event.repeat = repeat;
  return event;
}

host::Event PointerEvent(host::EventKind kind, int x, int y, bool buttonDown, host::MouseButton button, int clicks) {
  host::Event event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.buttonDown = buttonDown;
  event.button = button;
  event.clicks = clicks;
  return event;
}

host::Event Plain(host::EventKind kind) {
  host::Event event;
  event.kind = kind;
  return event;
}

// A screen reader's action on `node`; a selection from the action's anchor to its caret.
host::Event AccessibleEvent(host::AccessibleAction action, std::uint32_t node, const Action& at) {
  host::Event event = Plain(host::EventKind::Accessible);
  event.action = action;
  event.node = node;
  if (action == host::AccessibleAction::Select) {
    event.anchor = at.x;
    event.caret = at.y;
  }
  return event;
}

// Text never carries control characters: the keys that make them come as keys.
std::string Printable(const std::string& text) {
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) printable += c;
  }
  return printable;
}

}  // namespace

void NativeTranslator::MoveTo(int x, int y, bool buttonDown, std::vector<host::Event>& events) {
  if (pointer_ == std::pair{x, y}) return;
  pointer_ = std::pair{x, y};
  events.push_back(PointerEvent(host::EventKind::MouseMove, x, y, buttonDown, host::MouseButton::Left, 1));
}

void NativeTranslator::Press(int virtualKey, const Action& action, std::vector<host::Event>& events) {
  if (std::find(heldKeys_.begin(), heldKeys_.end(), virtualKey) == heldKeys_.end()) heldKeys_.push_back(virtualKey);
  events.push_back(KeyEvent(host::EventKind::KeyDown, virtualKey, action.shift, action.control, action.alt,
                            action.repeat));
}

void NativeTranslator::Release(int virtualKey, const Action& action, std::vector<host::Event>& events) {
  const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), virtualKey);
  if (held == heldKeys_.end()) return;
  heldKeys_.erase(held);
  events.push_back(KeyEvent(host::EventKind::KeyUp, virtualKey, action.shift, action.control, action.alt, false));
}

bool NativeTranslator::Holds(int virtualKey) const {
  return std::find(heldKeys_.begin(), heldKeys_.end(), virtualKey) != heldKeys_.end();
}

// A key of the host's own making: the layer takes the modifiers' state from every key event, so
// one that said Shift was up while the person holds it would let go of it for the program.
host::Event NativeTranslator::MadeUpKey(host::EventKind kind, int virtualKey, bool control) const {
  return KeyEvent(kind, virtualKey, Holds(kShift), control, Holds(kAlt), false);
}

bool NativeTranslator::Inside(const Action& action) const {
  return action.x >= 0 && action.y >= 0 && action.x < width_ && action.y < height_;
}

void NativeTranslator::Deactivate(std::vector<host::Event>& events) {
  for (const int key : heldKeys_) events.push_back(KeyEvent(host::EventKind::KeyUp, key, false, false, false, false));
  heldKeys_.clear();
  if (active_) events.push_back(Plain(host::EventKind::Deactivated));
  active_ = false;
}

void NativeTranslator::Activate(std::vector<host::Event>& events) {
  if (!active_) events.push_back(Plain(host::EventKind::Activated));
  active_ = true;
  inactiveWithTheWindow_ = false;
}

// Erases what the composition shows beyond what it still has in common with `text`, a character at
// a time, then types the rest of `text`.
void NativeTranslator::ShowComposed(const std::string& text, std::vector<host::Event>& events) {
  std::size_t kept = 0;
  while (kept < composed_.size() && kept < text.size() && composed_[kept] == text[kept]) ++kept;
  auto continues = [](const std::string& utf8, std::size_t at) {
    return at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80;
  };
  while (kept > 0 && (continues(composed_, kept) || continues(text, kept))) --kept;  // whole characters only
  for (std::size_t at = kept; at < composed_.size(); ++at) {
    if ((static_cast<unsigned char>(composed_[at]) & 0xC0) == 0x80) continue;
    events.push_back(MadeUpKey(host::EventKind::KeyDown, VK_BACK, Holds(kControl)));
    events.push_back(MadeUpKey(host::EventKind::KeyUp, VK_BACK, Holds(kControl)));
  }
  host::Event typed = Plain(host::EventKind::Text);
  typed.text = Printable(text.substr(kept));
  if (!typed.text.empty()) events.push_back(std::move(typed));
  composed_ = text;
}

// Control goes down around the key unless the person already holds it.
void NativeTranslator::ControlChord(int virtualKey, std::vector<host::Event>& events) {
  const bool controlHeld = Holds(kControl);
  if (!controlHeld) events.push_back(MadeUpKey(host::EventKind::KeyDown, kControl, true));
  events.push_back(MadeUpKey(host::EventKind::KeyDown, virtualKey, true));
  events.push_back(MadeUpKey(host::EventKind::KeyUp, virtualKey, true));
  if (!controlHeld) events.push_back(MadeUpKey(host::EventKind::KeyUp, kControl, false));
}

NativeStep NativeTranslator::Translate(const Action& action) {
  const Aim aim = std::exchange(aim_, Aim{});
  NativeStep step;
  std::vector<host::Event>& events = step.events;
  const bool buttonHeld = leftHeld_ || rightHeld_;
  // A press beside the dialog, with no button held, lands on something else; so does its release.
  if (action.kind <= ActionKind::Tap && !buttonHeld && !Inside(action)) {
    const bool press = action.kind == ActionKind::Down || action.kind == ActionKind::RightDown ||
                       action.kind == ActionKind::Tap;
    if (press) Deactivate(events);
    return step;
  }
  // Keys and what they do go to whatever has the keyboard while the dialog has not.
  const bool keyboard = action.kind == ActionKind::KeyDown || action.kind == ActionKind::KeyUp ||
                        action.kind == ActionKind::TypeKey || action.kind == ActionKind::Text ||
                        action.kind == ActionKind::ComposeEnd || action.kind == ActionKind::Paste ||
                        action.kind == ActionKind::Copy || action.kind == ActionKind::Cut ||
                        action.kind == ActionKind::AccessibleSelect;
  if (keyboard && !active_) {
    if (action.kind == ActionKind::Paste) step.clipboardUtf8 = action.text;
    return step;
  }
  const bool composing = action.kind == ActionKind::ComposeStart || action.kind == ActionKind::Compose ||
                         action.kind == ActionKind::ComposeEnd;
  if (composing && !textInput_) {
    composed_.clear();
    return step;
  }
  switch (action.kind) {
    case ActionKind::Move:
    case ActionKind::MoveHeld:
      MoveTo(action.x, action.y, action.kind == ActionKind::MoveHeld, events);
      break;
    case ActionKind::Down:
      composed_.clear();
      Activate(events);
      MoveTo(action.x, action.y, false, events);
      leftHeld_ = true;
      events.push_back(PointerEvent(host::EventKind::MouseDown, action.x, action.y, true, host::MouseButton::Left,
                                    action.clicks));
      break;
    case ActionKind::Up:
      MoveTo(action.x, action.y, true, events);
      leftHeld_ = false;
      events.push_back(PointerEvent(host::EventKind::MouseUp, action.x, action.y, false, host::MouseButton::Left, 1));
      break;
    case ActionKind::RightDown:
    case ActionKind::RightUp:
      if (action.kind == ActionKind::RightDown) {
        composed_.clear();
        Activate(events);
      }
      MoveTo(action.x, action.y, false, events);
      rightHeld_ = action.kind == ActionKind::RightDown;
      events.push_back(PointerEvent(action.kind == ActionKind::RightDown ? host::EventKind::MouseDown
                                                                          : host::EventKind::MouseUp,
                                    action.x, action.y, false, host::MouseButton::Right, action.clicks));
      break;
    case ActionKind::Tap:
      composed_.clear();
      Activate(events);
      MoveTo(action.x, action.y, false, events);
      leftHeld_ = false;
      events.push_back(PointerEvent(host::EventKind::MouseDown, action.x, action.y, true, host::MouseButton::Left, 1));
      events.push_back(PointerEvent(host::EventKind::MouseUp, action.x, action.y, false, host::MouseButton::Left, 1));
      break;
    case ActionKind::AccessibleFocus:
      // The page's focus moves into the dialog with the screen reader's, which makes it active;
      // a focus where it is already is no news to the dialog.
      if (aim.node != 0 || inactiveWithTheWindow_) Activate(events);
      if (aim.node == 0) break;
      composed_.clear();
      if (!aim.focused) events.push_back(AccessibleEvent(host::AccessibleAction::Focus, aim.node, action));
      break;
    case ActionKind::AccessiblePress:
    case ActionKind::AccessibleSelect:
      if (aim.node == 0) break;
      events.push_back(AccessibleEvent(action.kind == ActionKind::AccessiblePress ? host::AccessibleAction::Press
                                                                                 : host::AccessibleAction::Select,
                                       aim.node, action));
      break;
    case ActionKind::KeyDown:
      Press(action.key, action, events);
      break;
    case ActionKind::KeyUp:
      Release(action.key, action, events);
      break;
    case ActionKind::TypeKey: {
      events.push_back(MadeUpKey(host::EventKind::KeyDown, action.key, Holds(kControl)));
      host::Event typed = Plain(host::EventKind::Text);
      typed.text = action.text;
      events.push_back(std::move(typed));
      events.push_back(MadeUpKey(host::EventKind::KeyUp, action.key, Holds(kControl)));
      break;
    }
    case ActionKind::Text: {
      host::Event text = Plain(host::EventKind::Text);
      text.text = Printable(action.text);
      if (!text.text.empty()) events.push_back(std::move(text));
      break;
    }
    case ActionKind::ComposeStart:
      composed_.clear();
      break;
    case ActionKind::Compose:
      ShowComposed(Printable(action.text), events);
      break;
    case ActionKind::ComposeEnd:
      ShowComposed(Printable(action.text), events);
      composed_.clear();
      break;
    case ActionKind::Clipboard:
      step.clipboardUtf8 = action.text;
      break;
    case ActionKind::Paste:
      step.clipboardUtf8 = action.text;
      ControlChord('V', events);
      break;
    case ActionKind::Copy:
      ControlChord('C', events);
      break;
    case ActionKind::Cut:
      ControlChord('X', events);
      break;
    case ActionKind::Blur:
      if (active_) inactiveWithTheWindow_ = true;
      Deactivate(events);
      break;
    case ActionKind::Focus:
      // The keyboard comes back to where it was: to the dialog only if it had it when it went.
      if (inactiveWithTheWindow_) Activate(events);
      inactiveWithTheWindow_ = false;
      break;
    case ActionKind::Minimize:
      events.push_back(Plain(host::EventKind::Minimized));
      break;
    case ActionKind::Restore:
      events.push_back(Plain(host::EventKind::Restored));
      break;
    case ActionKind::Expose:
      events.push_back(Plain(host::EventKind::Exposed));
      break;
    case ActionKind::Close:
      events.push_back(Plain(host::EventKind::CloseRequested));
      break;
    case ActionKind::Zoom:
    case ActionKind::Resize:
    case ActionKind::Wheel:
      break;
  }
  return step;
}

std::vector<NativeStep> TranslateSession(const std::vector<Action>& actions) {
  NativeTranslator translator;
  std::vector<NativeStep> steps;
  steps.reserve(actions.size());
  for (const Action& action : actions) steps.push_back(translator.Translate(action));
  return steps;
}

}  // namespace session
