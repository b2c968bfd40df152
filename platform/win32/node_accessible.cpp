// Every call reads the tree as it stands (exe_tree.h), so a value or a name is never stale; a child
// id names the n-th child of the object as the tree stands at that call.
#include "win32/node_accessible.h"

#include <vector>

#include "user/accessible_speech.h"
#include "win32/com_accessible.h"
#include "win32/control_accessible.h"
#include "win32/exe_tree.h"

namespace win32 {
namespace {

using user::accessible::Node;
using user::accessible::Role;
using user::accessible::SpeechOf;
using user::accessible::Tree;

// The order of the tree's nodes gives the child ids, so every method that takes or returns one
// must go through this list. A node that is its own parent is left out, which also keeps
// HasDescendant from recursing without end. The pointers lead into the tree and last until it is
// rebuilt.
std::vector<const Node*> ChildrenOf(const Tree& tree, std::uint32_t parent) {
  std::vector<const Node*> children;
  for (const Node& node : tree.nodes) {
    if (node.parent == parent && node.id != parent) children.push_back(&node);
  }
  return children;
}

bool HasChildren(const Tree& tree, const Node& node) { return !ChildrenOf(tree, node.id).empty(); }

// Rows and the properties panel are both groupings, told apart by their names; a value outside the
// switch is reported as a plain client area.
long RoleOf(Role role) {
  switch (role) {
    case Role::Dialog: return ROLE_SYSTEM_DIALOG;
    case Role::Graph: return ROLE_SYSTEM_GRAPHIC;
    case Role::Notice: return ROLE_SYSTEM_ALERT;
    case Role::Instructions: return ROLE_SYSTEM_STATICTEXT;
    case Role::Row: return ROLE_SYSTEM_GROUPING;
    case Role::Button: return ROLE_SYSTEM_PUSHBUTTON;
    case Role::EntryBox: return ROLE_SYSTEM_TEXT;
    case Role::Properties: return ROLE_SYSTEM_GROUPING;
    case Role::TextLine: return ROLE_SYSTEM_STATICTEXT;
  }
  return ROLE_SYSTEM_CLIENT;
}

// A sentence of the panel has no name of its own; a screen reader says a static text by its name.
// What is said is in words, as in the other builds: formulas and intervals as a teacher reads them.
std::string SpokenName(const Node& node) { return SpeechOf(node.name.empty() ? node.value : node.name); }

// The notice and the instructions say their text in their description too, for the readers that
// announce an alert or a text by its name and description.
std::string SpokenDescription(const Node& node) {
  // A description of the node's own comes first; the value stands in only when that is empty.
  const bool textual = node.role == Role::Notice || node.role == Role::Instructions;
  return SpeechOf(textual && node.description.empty() ? node.value : node.description);
}

// Holds a window and a node id, and looks the node up again at each call that needs it. A client
// may keep the object after its node has gone from the tree; the lookups then find nothing and the
// calls that address the node fail.
class NodeAccessible final : public AccessibleBase {
 public:
  NodeAccessible(HWND dialog, std::uint32_t node) : dialog_(dialog), node_(node) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    const Node* self = Self();
    if (!self) return E_FAIL;
    // Above the dialog's client object stands the system's object for the window itself. Any other
    // node gets a newly made object for its parent, with a reference the client must release.
    if (self->role == Role::Dialog) {
      return AccessibleObjectFromWindow(dialog_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(parent));
    }
    *parent = CreateNodeAccessible(dialog_, self->parent);
    return *parent ? S_OK : S_FALSE;
  }
  // Counts direct children only. The result is also the highest child id that Addressed accepts.
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<long>(ChildrenOf(CurrentTree(dialog_), node_).size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    const Node* node = Addressed(child);
    if (!node) return E_INVALIDARG;
    // An object is not its own child, so CHILDID_SELF is refused although Addressed resolves it.
    // With three children, ids 1 to 3 pass, and 0 and 4 give E_INVALIDARG.
    if (node->id == node_) return E_INVALIDARG;
    *object = ObjectOf(*node);
    // S_FALSE with null tells the client that the child has no object and is to be asked about
    // through this one, by its id.
    return *object ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    const Node* node = Addressed(child);
    return node ? ReturnText(SpokenName(*node), name) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    const Node* node = Addressed(child);
    // The value is returned as the tree holds it, without the rewording into speech that the name
    // and description get.
    return node ? ReturnText(node->value, value) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    const Node* node = Addressed(child);
    return node ? ReturnText(SpokenDescription(*node), text) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    const Node* node = Addressed(child);
    if (!node) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = RoleOf(node->role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    const Node* node = Addressed(child);
    if (!node) return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = node->role == Role::Dialog ? 0 : STATE_SYSTEM_READONLY;
    // The dialog counts as focused while it is the foreground window, whichever of its controls
    // has the keyboard.
    if (node->role == Role::Dialog && GetForegroundWindow() == dialog_) state->lVal |= STATE_SYSTEM_FOCUSED;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return ReturnText({}, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override { return ReturnText({}, keys); }
  // The focus is on one of the dialog's controls, which answers for itself.
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    focus->vt = VT_EMPTY;
    const Tree& tree = CurrentTree(dialog_);
    // Goes down one level: the child that has the focus or holds it somewhere below is returned,
    // and the client asks that object in turn. With the focus on a box under a row, the dialog
    // answers with the row and the row with the box. A zero tree.focused skips the search below.
    for (const Node* child : ChildrenOf(tree, node_)) {
      if (child->focused || (tree.focused && HasDescendant(tree, *child, tree.focused))) {
        focus->vt = VT_DISPATCH;
        focus->pdispVal = ObjectOf(*child);
        // A focused child without an object is reported as no focus.
        if (!focus->pdispVal) focus->vt = VT_EMPTY;
        break;
      }
    }
    return focus->vt == VT_EMPTY ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override { return ReturnText({}, action); }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    const Node* node = Addressed(child);
    if (!node) return E_INVALIDARG;
    POINT origin{node->bounds.left, node->bounds.top};
    // Bounds are in client coordinates, and only the corner needs converting. With the client area
    // at (300, 200), bounds 10, 40, 110, 60 give left 310, top 240, width 100 and height 20.
    ClientToScreen(dialog_, &origin);
    *left = origin.x;
    *top = origin.y;
    *width = node->bounds.right - node->bounds.left;
    *height = node->bounds.bottom - node->bounds.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    end->vt = VT_EMPTY;
    const std::vector<const Node*> children = ChildrenOf(CurrentTree(dialog_), node_);
    const long count = static_cast<long>(children.size());
    // A start that is not a number becomes -1, which matches none of the branches below.
    long from = start.vt == VT_I4 ? start.lVal : -1;
    long to = 0;
    if (direction == NAVDIR_FIRSTCHILD && from == CHILDID_SELF) to = 1;
    else if (direction == NAVDIR_LASTCHILD && from == CHILDID_SELF) to = count;
    else if ((direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) && from > 0) to = from + 1;
    else if ((direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) && from > 0) to = from - 1;
    else return DISP_E_MEMBERNOTFOUND;
    // Running off either end is not an error: of three children, next from 3 gives 4 and previous
    // from 1 gives 0, both S_FALSE. The last child of a node without children is also 0 and ends
    // here.
    if (to < 1 || to > count) return S_FALSE;
    return ReturnChild(*children[static_cast<size_t>(to - 1)], to, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    hit->vt = VT_EMPTY;
    POINT point{x, y};
    ScreenToClient(dialog_, &point);
    const std::vector<const Node*> children = ChildrenOf(CurrentTree(dialog_), node_);
    // The last child drawn over a point is the one on top (the notice over the graph).
    for (long i = static_cast<long>(children.size()); i >= 1; --i) {
      if (PtInRect(&children[static_cast<size_t>(i - 1)]->bounds, point))
        return ReturnChild(*children[static_cast<size_t>(i - 1)], i, hit);
    }
    // Reached when no child covers the point: inside the node's own bounds the answer is the
    // object itself, outside them S_FALSE.
    const Node* self = Self();
    if (self && PtInRect(&self->bounds, point)) {
      hit->vt = VT_I4;
      hit->lVal = CHILDID_SELF;
      return S_OK;
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Null once the node has left the tree, so callers must test it.
  const Node* Self() const { return user::accessible::FindNode(CurrentTree(dialog_), node_); }

  // The object itself for CHILDID_SELF, else its n-th child.
  const Node* Addressed(const VARIANT& child) const {
    if (child.vt != VT_I4) return nullptr;
    if (child.lVal == CHILDID_SELF) return Self();
    const std::vector<const Node*> children = ChildrenOf(CurrentTree(dialog_), node_);
    if (child.lVal < 1 || child.lVal > static_cast<long>(children.size())) return nullptr;
    // Points at the tree's node, not into the local list, so it outlives this call but not a
    // rebuild.
    return children[static_cast<size_t>(child.lVal - 1)];
  }

  // The object of a child that is one: a control's own client object, or a node with children.
  IDispatch* ObjectOf(const Node& node) const {
    // The window is tested first, so a control answers through its own object even though it may
    // have no children. If CreateControlAccessible gives null, the node is treated as a child
    // without an object.
    if (node.window) return CreateControlAccessible(node.window);
    if (HasChildren(CurrentTree(dialog_), node)) return CreateNodeAccessible(dialog_, node.id);
    return nullptr;
  }

  // Prefers an object, whose reference passes to the client, and otherwise gives the id. That id
  // must be the node's place among this object's children, because the client will send it back
  // here.
  HRESULT ReturnChild(const Node& node, long childId, VARIANT* out) const {
    if (IDispatch* object = ObjectOf(node)) {
      out->vt = VT_DISPATCH;
      out->pdispVal = object;
    } else {
      out->vt = VT_I4;
      out->lVal = childId;
    }
    return S_OK;
  }

  // Searches depth first below the node but does not test the node itself; get_accFocus checks
  // that separately.
  static bool HasDescendant(const Tree& tree, const Node& node, std::uint32_t id) {
    for (const Node* child : ChildrenOf(tree, node.id)) {
      if (child->id == id || HasDescendant(tree, *child, id)) return true;
    }
    return false;
  }

  HWND dialog_;
  // An id rather than a pointer, because each rebuild replaces the nodes.
  std::uint32_t node_;
};

}  // namespace

IAccessible* CreateNodeAccessible(HWND dialog, std::uint32_t node) {
  // An unknown id gives null, which get_accParent turns into S_FALSE.
  if (!user::accessible::FindNode(CurrentTree(dialog), node)) return nullptr;
  return new NodeAccessible(dialog, node);
}

// Counts in the same list as Addressed, so the third child gets 3 and that id leads back to it
// when asked of the parent's object. Zero, for a node not found, has the same value as
// CHILDID_SELF, so a caller cannot tell the two apart by the result.
long ChildIdOf(HWND dialog, std::uint32_t node) {
  const Tree& tree = CurrentTree(dialog);
  const Node* found = user::accessible::FindNode(tree, node);
  if (!found) return 0;
  const std::vector<const Node*> siblings = ChildrenOf(tree, found->parent);
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i]->id == node) return static_cast<long>(i + 1);
  }
  return 0;
}

}  // namespace win32
