// Reads the accessible model into the module's nodes (main_accessible_dialog.h). The dialog itself
// is the module's window; the sentences of the properties panel are its text, one a line, so that
// the panel is read and announced as one text. Names and descriptions are given in the words a
// synthesiser says right (user/accessible_speech.h), and the panel and the notice, which a screen
// reader announces by their description, are described by their text in those words; the texts
// themselves stay what the dialog shows.
#include "main/linux/main_accessible_dialog.h"

#include <algorithm>
#include <set>
#include <string>

#include "user/accessible_model.h"
#include "user/accessible_speech.h"
#include "user/window_tree.h"

namespace {

using user::accessible::Role;

GrafexpAccessibleRole ModuleRole(Role role) {
  switch (role) {
    case Role::Graph: return GRAFEXP_ROLE_IMAGE;
    case Role::Notice: return GRAFEXP_ROLE_ALERT;
    case Role::Row: return GRAFEXP_ROLE_GROUP;
    case Role::Button: return GRAFEXP_ROLE_BUTTON;
    case Role::EntryBox: return GRAFEXP_ROLE_ENTRY;
    case Role::Properties: return GRAFEXP_ROLE_LIVE_TEXT;
    default: return GRAFEXP_ROLE_LABEL;
  }
}

host::AccessibleNodeData ModuleNode(const user::accessible::Node& node, std::uint32_t dialogId) {
  host::AccessibleNodeData data;
  data.id = node.id;
  data.parentId = node.parent == dialogId ? 0 : node.parent;
  data.role = ModuleRole(node.role);
  data.name = user::accessible::SpeechOf(node.name);
  data.description = user::accessible::SpeechOf(node.description);
  data.text = node.value;
  if (node.editable) {
    data.caret = node.caret;
    data.selectionStart = std::min(node.anchor, node.caret);
    data.selectionEnd = std::max(node.anchor, node.caret);
  }
  data.bounds = node.bounds;
  data.states = GRAFEXP_STATE_VISIBLE | GRAFEXP_STATE_ENABLED;
  if (node.focusable) data.states |= GRAFEXP_STATE_FOCUSABLE;
  if (node.focused) data.states |= GRAFEXP_STATE_FOCUSED;
  return data;
}

}  // namespace

std::optional<host::AccessibleDialogData> ReadAccessibleDialog() {
  const HWND dialog = user::ActiveTopLevel();
  if (!dialog || !user::accessible::Attach(dialog)) return std::nullopt;
  const user::accessible::Tree& tree = user::accessible::Rebuild(dialog);
  if (tree.nodes.empty()) return std::nullopt;
  const user::accessible::Node& root = tree.nodes.front();
  host::AccessibleDialogData data{.title = root.name,
                                  .description = user::accessible::SpeechOf(root.description),
                                  .width = root.bounds.right - root.bounds.left,
                                  .height = root.bounds.bottom - root.bounds.top,
                                  .nodes = {}};
  std::set<unsigned> linedPanels;
  for (auto node = tree.nodes.begin() + 1; node != tree.nodes.end(); ++node) {
    if (node->role != Role::TextLine) {
      data.nodes.push_back(ModuleNode(*node, root.id));
      continue;
    }
    // A line of the panel: its sentence is a line of the panel's text, in place of the panel's own
    // value, which holds the same sentences run together.
    for (host::AccessibleNodeData& panel : data.nodes) {
      if (panel.id != node->parent) continue;
      if (linedPanels.insert(panel.id).second) panel.text.clear();
      if (!panel.text.empty()) panel.text += '\n';
      panel.text += node->value;
    }
  }
  for (host::AccessibleNodeData& node : data.nodes) {
    const bool announced = node.role == GRAFEXP_ROLE_LIVE_TEXT || node.role == GRAFEXP_ROLE_ALERT;
    if (announced && node.description.empty()) node.description = user::accessible::SpeechOf(node.text);
  }
  return data;
}
