// Hands the accessible model to the module as its boundary's nodes (main_accessible_dialog.h),
// which point for the length of the call into the texts made for the module. The dialog itself is
// the module's window; the sentences of the properties panel are its text, one a line, so that the
// panel is read and announced as one text. Names and descriptions are given in the words a
// synthesiser says right (user/accessible_speech.h), and the panel and the notice, which a screen
// reader announces by their description, are described by their text in those words; the texts
// themselves stay what the dialog shows.
#include "main/linux/main_accessible_dialog.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "user/accessible_model.h"
#include "user/accessible_speech.h"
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

// A panel that has lines, as the module reads it: its lines' sentences, one a line, in place of the
// panel's own value, which holds the same sentences run together; changed when any line changed.
struct LinedPanel {
  std::string text;
  std::uint64_t version = 0;
};

std::map<std::uint32_t, LinedPanel> LinedPanels(const Tree& tree) {
  std::map<std::uint32_t, LinedPanel> panels;
  for (const Node& node : tree.nodes) {
    if (node.role != Role::TextLine) continue;
    LinedPanel& panel = panels[node.parent];
    if (!panel.text.empty()) panel.text += '\n';
    panel.text += node.value;
    panel.version = std::max(panel.version, node.version);
  }
  return panels;
}

// A node's texts as the module reads them, kept until it has copied them.
struct ModuleTexts {
  std::string name;
  std::string description;
  std::string text;
};

ModuleTexts ModuleTextsOf(const Node& node, const std::string& text) {
  ModuleTexts texts{.name = user::accessible::SpeechOf(node.name),
                    .description = user::accessible::SpeechOf(node.description),
                    .text = text};
  const GrafexpAccessibleRole role = ModuleRole(node.role);
  const bool announced = role == GRAFEXP_ROLE_LIVE_TEXT || role == GRAFEXP_ROLE_ALERT;
  if (announced && texts.description.empty()) texts.description = user::accessible::SpeechOf(text);
  return texts;
}

GrafexpAccessibleNode ModuleNode(const Node& node, std::uint32_t dialogId, const ModuleTexts& texts, int scale) {
  return {.id = node.id,
          .parentId = node.parent == dialogId ? 0 : node.parent,
          .role = ModuleRole(node.role),
          .name = texts.name.c_str(),
          .description = texts.description.c_str(),
          .text = texts.text.c_str(),
          .caret = node.editable ? node.caret : -1,
          .selectionStart = node.editable ? std::min(node.anchor, node.caret) : 0,
          .selectionEnd = node.editable ? std::max(node.anchor, node.caret) : 0,
          .x = node.bounds.left * scale,
          .y = node.bounds.top * scale,
          .width = (node.bounds.right - node.bounds.left) * scale,
          .height = (node.bounds.bottom - node.bounds.top) * scale,
          .states = ModuleStates(node),
          .version = node.version};
}

}  // namespace

void PublishAccessibleModel(const host::AccessibleWindowPlace& place, GrafexpAccessibilityPublish publish) {
  const HWND dialog = user::ActiveTopLevel();
  if (!dialog || !user::accessible::Attach(dialog)) return;
  PublishAccessibleTree(user::accessible::Rebuild(dialog), place, publish);
}

void PublishAccessibleTree(const Tree& tree, const host::AccessibleWindowPlace& place,
                           GrafexpAccessibilityPublish publish) {
  if (tree.nodes.empty()) return;
  const Node& root = tree.nodes.front();
  const std::map<std::uint32_t, LinedPanel> panels = LinedPanels(tree);
  std::vector<const Node*> shown;
  std::vector<ModuleTexts> texts;
  for (auto node = tree.nodes.begin() + 1; node != tree.nodes.end(); ++node) {
    if (node->role == Role::TextLine) continue;
    const auto lined = panels.find(node->id);
    shown.push_back(&*node);
    texts.push_back(ModuleTextsOf(*node, lined != panels.end() ? lined->second.text : node->value));
  }
  std::vector<GrafexpAccessibleNode> nodes;
  nodes.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    nodes.push_back(ModuleNode(*shown[i], root.id, texts[i], place.scale));
    if (const auto lined = panels.find(shown[i]->id); lined != panels.end()) {
      nodes.back().version = std::max(shown[i]->version, lined->second.version);
    }
  }
  const std::string description = user::accessible::SpeechOf(root.description);
  const GrafexpAccessibleSnapshot snapshot{.title = root.name.c_str(),
                                           .description = description.c_str(),
                                           .windowX = place.x,
                                           .windowY = place.y,
                                           .windowWidth = (root.bounds.right - root.bounds.left) * place.scale,
                                           .windowHeight = (root.bounds.bottom - root.bounds.top) * place.scale,
                                           .windowActive = place.active ? 1 : 0,
                                           .version = tree.version,
                                           .layoutVersion = tree.layoutVersion,
                                           .nodes = nodes.data(),
                                           .nodeCount = static_cast<int>(nodes.size())};
  publish(&snapshot);
}
