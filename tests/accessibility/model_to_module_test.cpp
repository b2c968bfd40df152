// The Linux program's accessible model as the accessibility module reads it: the model's nodes
// written straight into the module's boundary nodes, read back into the module's own, and the
// model's versions telling the module which nodes to compare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/accessibility/atk/atk_snapshot.h"
#include "main/linux/main_accessible_dialog.h"

namespace {

namespace ax = user::accessible;

std::vector<accessibility::Snapshot>& Published() {
  static std::vector<accessibility::Snapshot> published;
  return published;
}

void Keep(const GrafexpAccessibleSnapshot* snapshot) { Published().push_back(accessibility::CopySnapshot(*snapshot)); }

ax::Node NodeOf(std::uint32_t id, std::uint32_t parent, ax::Role role, const std::string& value = "") {
  ax::Node node;
  node.id = id;
  node.parent = parent;
  node.role = role;
  node.value = value;
  node.bounds = RECT{10, 20, 30, 25};
  return node;
}

// A dialog with one entry box and a properties panel of the given lines, its versions following `old`.
ax::Tree Dialog(const std::vector<std::string>& lines, const ax::Tree& old = {}) {
  ax::Tree tree;
  tree.nodes.push_back(NodeOf(1, 0, ax::Role::Dialog));
  tree.nodes[0].name = "Grafiquemos funciones de la forma:";
  tree.nodes[0].bounds = RECT{0, 0, 100, 50};
  ax::Node box = NodeOf(2, 1, ax::Role::EntryBox, "1,5");
  box.editable = box.focusable = box.focused = true;
  box.anchor = 3;
  box.caret = 1;
  tree.nodes.push_back(box);
  std::string panelValue;
  for (const std::string& line : lines) panelValue += (panelValue.empty() ? "" : " ") + line;
  tree.nodes.push_back(NodeOf(50, 1, ax::Role::Properties, panelValue));
  for (std::uint32_t i = 0; i < lines.size(); ++i) tree.nodes.push_back(NodeOf(51 + i, 50, ax::Role::TextLine, lines[i]));
  ax::StampVersions(tree, old);
  return tree;
}

accessibility::Snapshot PublishedOf(const ax::Tree& tree, int scale = 1) {
  Published().clear();
  ax::Tree copy = tree;
  PublishAccessibleTree(copy, host::AccessibleWindowPlace{.x = 7, .y = 8, .scale = scale, .active = true}, Keep);
  EXPECT_EQ(Published().size(), 1u);
  return Published().empty() ? accessibility::Snapshot{} : Published().front();
}

TEST(ModelToModule, TheDialogIsTheWindowAndThePanelsLinesAreItsText) {
  const accessibility::Snapshot shown = PublishedOf(Dialog({"Asíntota: y = 0", "Creciente"}), 2);
  EXPECT_EQ(shown.title, "Grafiquemos funciones de la forma:");
  EXPECT_EQ(shown.windowWidth, 200);
  EXPECT_EQ(shown.windowX, 7);
  ASSERT_EQ(shown.nodes.size(), 2u) << "the dialog is the window, and the lines are the panel's text";
  const accessibility::Node& box = shown.nodes[0];
  EXPECT_EQ(box.parentId, 0u);
  EXPECT_EQ(box.role, GRAFEXP_ROLE_ENTRY);
  EXPECT_EQ(box.caret, 1);
  EXPECT_EQ(box.selectionStart, 1);
  EXPECT_EQ(box.selectionEnd, 3);
  EXPECT_EQ(box.x, 20);
  EXPECT_EQ(box.height, 10);
  EXPECT_TRUE(box.Has(GRAFEXP_STATE_FOCUSED));
  const accessibility::Node& panel = shown.nodes[1];
  EXPECT_EQ(panel.role, GRAFEXP_ROLE_LIVE_TEXT);
  EXPECT_EQ(panel.text, "Asíntota: y = 0\nCreciente");
  EXPECT_EQ(panel.caret, -1);
}

// The panel's own value runs its sentences together, so lines cut anew can leave it as it was:
// the panel's text changed all the same (and its description, which says the text), and the
// module must be told.
TEST(ModelToModule, APanelWhoseLinesAreCutAnewHasChanged) {
  const ax::Tree first = Dialog({"a b", "c"});
  const ax::Tree second = Dialog({"a", "b c"}, first);
  ASSERT_EQ(first.nodes[2].value, second.nodes[2].value);
  std::vector<accessibility::ChangeKind> kinds;
  for (const accessibility::Change& change : accessibility::Differences(PublishedOf(first), PublishedOf(second))) {
    EXPECT_EQ(change.id, 50u);
    kinds.push_back(change.kind);
  }
  EXPECT_EQ(kinds, (std::vector{accessibility::ChangeKind::DescriptionChanged, accessibility::ChangeKind::TextChanged}));
  EXPECT_TRUE(accessibility::Differences(PublishedOf(second), PublishedOf(second)).empty());
}

}  // namespace
