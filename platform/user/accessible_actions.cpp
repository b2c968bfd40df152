// What assistive technology does to the dialog, carried out with the messages that the keyboard's
// own handling sends: the focus moved as Tab moves it (an entry box reached so has its text
// selected), a button clicked, a box's text replaced as typing over its whole text replaces it.
#include <windows.h>

#include <algorithm>
#include <string>

#include "text/cp1252.h"
#include "user/accessible_model.h"

namespace user::accessible {
namespace {

host::Event ActionEvent(host::AccessibleAction action, std::uint32_t node) {
  host::Event event;
  event.kind = host::EventKind::Accessible;
  event.action = action;
  event.node = node;
  return event;
}

// The Windows-1252 bytes that typing `utf8` gives: a character outside the code page as '?', and
// no control characters.
std::string TypedBytes(std::string_view utf8) {
  std::string bytes = text::Cp1252FromUtf8(utf8);
  std::erase_if(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return bytes;
}

}  // namespace

host::Event FocusEvent(std::uint32_t node) { return ActionEvent(host::AccessibleAction::Focus, node); }
host::Event PressEvent(std::uint32_t node) { return ActionEvent(host::AccessibleAction::Press, node); }

host::Event SetTextEvent(std::uint32_t node, std::string_view utf8) {
  host::Event event = ActionEvent(host::AccessibleAction::SetText, node);
  event.text = std::string(utf8);
  return event;
}

host::Event SelectEvent(std::uint32_t node, int anchor, int caret) {
  host::Event event = ActionEvent(host::AccessibleAction::Select, node);
  event.anchor = anchor;
  event.caret = caret;
  return event;
}

bool Perform(HWND dialog, const host::Event& event) {
  if (!IsAttached(dialog)) return false;
  const Node* node = FindNode(Rebuild(dialog), event.node);
  if (!node || !node->window || !node->focusable) return false;
  const HWND window = node->window;
  switch (event.action) {
    case host::AccessibleAction::Focus:
      if (GetFocus() != window) SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
      return true;
    case host::AccessibleAction::Press:
      if (node->role != Role::Button) return false;
      SendMessageA(window, BM_CLICK, 0, 0);
      return true;
    case host::AccessibleAction::SetText: {
      if (!node->editable) return false;
      if (GetFocus() != window) SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
      const std::string bytes = TypedBytes(event.text);
      SendMessageA(window, EM_SETSEL, 0, -1);
      SendMessageA(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(bytes.c_str()));
      return true;
    }
    case host::AccessibleAction::Select: {
      if (!node->editable) return false;
      const int length = static_cast<int>(text::Cp1252FromUtf8(node->value).size());
      SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(std::clamp(event.anchor, 0, length)),
                   static_cast<LPARAM>(std::clamp(event.caret, 0, length)));
      return true;
    }
  }
  return false;
}

}  // namespace user::accessible
