// The tree is built from the program's own tables of the rows' controls and the Spanish words of
// the other builds: the dialog named by its caption, each row with its button and its two boxes.
#include "win32/exe_tree.h"

#include <map>

#include "app/slots.h"
#include "text/cp1252.h"
#include "user/accessible_names.h"

namespace win32 {
namespace {

using user::accessible::Node;
using user::accessible::Role;
using user::accessible::Tree;

bool g_stale = true;
std::map<HWND, Tree>& Trees() {
  static std::map<HWND, Tree> trees;
  return trees;
}

std::uint32_t IdOf(HWND window) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)); }

std::string WindowTextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string bytes(static_cast<size_t>(length) + 1, '\0');
  bytes.resize(static_cast<size_t>(GetWindowTextA(window, bytes.data(), length + 1)));
  return text::Utf8FromCp1252(bytes);
}

RECT ClientBoundsOf(HWND dialog, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

Node ControlNode(HWND dialog, int id, std::uint32_t parent, int row, Role role, std::string name) {
  HWND control = GetDlgItem(dialog, id);
  Node node;
  node.id = IdOf(control);
  node.parent = parent;
  node.role = role;
  node.row = row;
  node.name = std::move(name);
  node.bounds = ClientBoundsOf(dialog, control);
  node.focusable = IsWindowEnabled(control) != FALSE;
  node.focused = GetFocus() == control;
  node.editable = role == Role::EntryBox;
  node.window = control;
  if (role == Role::EntryBox) node.value = WindowTextOf(control);
  return node;
}

Tree Build(HWND dialog) {
  Tree tree;
  Node root;
  root.id = IdOf(dialog);
  root.role = Role::Dialog;
  root.name = WindowTextOf(dialog);
  root.description = std::string(user::accessible::kDialogDescription);
  GetClientRect(dialog, &root.bounds);
  root.window = dialog;
  tree.nodes.push_back(root);
  for (int slot = 0; slot < SLOT_COUNT; slot++) {
    const int row = slot + 1;
    Node group;
    group.id = 0xFFFF0200u + static_cast<std::uint32_t>(row);
    group.parent = root.id;
    group.role = Role::Row;
    group.row = row;
    group.name = user::accessible::RowName(row);
    tree.nodes.push_back(group);
    tree.nodes.push_back(ControlNode(dialog, g_slotButtonIds[slot], group.id, row, Role::Button,
                                     user::accessible::RowButtonName(row)));
    tree.nodes.push_back(ControlNode(dialog, g_slotAIds[slot], group.id, row, Role::EntryBox,
                                     user::accessible::RowBaseBoxName(row)));
    tree.nodes.push_back(ControlNode(dialog, g_slotBIds[slot], group.id, row, Role::EntryBox,
                                     user::accessible::RowShiftBoxName(row)));
  }
  for (Node& node : tree.nodes) {
    if (node.focused) tree.focused = node.id;
  }
  return tree;
}

}  // namespace

const Tree& CurrentTree(HWND dialog) {
  Tree& kept = Trees()[dialog];
  if (g_stale || kept.nodes.empty()) {
    kept = Build(dialog);
    g_stale = false;
  }
  return kept;
}

const Node* FindTreeNode(const Tree& tree, std::uint32_t id) {
  for (const Node& node : tree.nodes) {
    if (node.id == id) return &node;
  }
  return nullptr;
}

void ForgetTree(HWND dialog) { Trees().erase(dialog); }

void MarkTreeStale() { g_stale = true; }

bool MayChangeTree(UINT message) {
  switch (message) {
    case WM_GETOBJECT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_GETSEL:
    case WM_GETDLGCODE:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
      return false;
  }
  return true;
}

}  // namespace win32
