// Hands the accessible model to the module as its boundary's nodes (main_accessible_dialog.h),
// which point into the model's own texts for the length of the call. The dialog itself is the
// module's window; the sentences of the properties panel are its text, one a line, so that the
// panel is read and announced as one text.
#include "main/linux/main_accessible_dialog.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "user/accessible_model.h"
#include "user/window_tree.h"

namespace {

using user::accessible::Node;
using user::accessible::Role;
using user::accessible::Tree;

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

unsigned ModuleStates(const Node& node) {
  unsigned states = GRAFEXP_STATE_VISIBLE | GRAFEXP_STATE_ENABLED;
  if (node.focusable) states |= GRAFEXP_STATE_FOCUSABLE;
  if (node.focused) states |= GRAFEXP_STATE_FOCUSED;
  return states;
}

// The text of each panel that has lines: its lines' sentences, one a line, in place of the panel's
// own value, which holds the same sentences run together.
std::map<std::uint32_t, std::string> LinedPanelTexts(const Tree& tree) {
  std::map<std::uint32_t, std::string> texts;
  for (const Node& node : tree.nodes) {
    if (node.role != Role::TextLine) continue;
    std::string& text = texts[node.parent];
    if (!text.empty()) text += '\n';
    text += node.value;
  }
  return texts;
}

GrafexpAccessibleNode ModuleNode(const Node& node, std::uint32_t dialogId, const char* text, int scale) {
  return {.id = node.id,
          .parentId = node.parent == dialogId ? 0 : node.parent,
          .role = ModuleRole(node.role),
          .name = node.name.c_str(),
          .description = node.description.c_str(),
          .text = text,
          .caret = node.editable ? node.caret : -1,
          .selectionStart = node.editable ? std::min(node.anchor, node.caret) : 0,
          .selectionEnd = node.editable ? std::max(node.anchor, node.caret) : 0,
          .x = node.bounds.left * scale,
          .y = node.bounds.top * scale,
          .width = (node.bounds.right - node.bounds.left) * scale,
          .height = (node.bounds.bottom - node.bounds.top) * scale,
          .states = ModuleStates(node)};
}

}  // namespace

void PublishAccessibleModel(const host::AccessibleWindowPlace& place, GrafexpAccessibilityPublish publish) {
  const HWND dialog = user::ActiveTopLevel();
  if (!dialog || !user::accessible::Attach(dialog)) return;
  const Tree& tree = user::accessible::Rebuild(dialog);
  if (tree.nodes.empty()) return;
  const Node& root = tree.nodes.front();
  const std::map<std::uint32_t, std::string> panelTexts = LinedPanelTexts(tree);
  std::vector<GrafexpAccessibleNode> nodes;
  nodes.reserve(tree.nodes.size());
  for (auto node = tree.nodes.begin() + 1; node != tree.nodes.end(); ++node) {
    if (node->role == Role::TextLine) continue;
    const auto lined = panelTexts.find(node->id);
    const std::string& text = lined != panelTexts.end() ? lined->second : node->value;
    nodes.push_back(ModuleNode(*node, root.id, text.c_str(), place.scale));
  }
  const GrafexpAccessibleSnapshot snapshot{.title = root.name.c_str(),
                                           .description = root.description.c_str(),
                                           .windowX = place.x,
                                           .windowY = place.y,
                                           .windowWidth = (root.bounds.right - root.bounds.left) * place.scale,
                                           .windowHeight = (root.bounds.bottom - root.bounds.top) * place.scale,
                                           .windowActive = place.active ? 1 : 0,
                                           .nodes = nodes.data(),
                                           .nodeCount = static_cast<int>(nodes.size())};
  publish(&snapshot);
}
