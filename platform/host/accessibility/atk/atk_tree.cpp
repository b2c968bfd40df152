// Applies a snapshot to the ATK objects (atk_tree.h): the snapshot becomes the one the objects read
// from, nodes that came get objects and nodes that went lose theirs, and each change reaches the
// bridge as the ATK signal that it turns into the AT-SPI event a screen reader listens for.
#include "host/accessibility/atk/atk_tree.h"

#include <utility>

namespace accessibility {
namespace {

AtkStateType AtkStateOf(unsigned state) {
  switch (state) {
    case GRAFEXP_STATE_FOCUSABLE: return ATK_STATE_FOCUSABLE;
    case GRAFEXP_STATE_FOCUSED: return ATK_STATE_FOCUSED;
    case GRAFEXP_STATE_VISIBLE: return ATK_STATE_SHOWING;
    case GRAFEXP_STATE_ENABLED: return ATK_STATE_SENSITIVE;
    default: return ATK_STATE_INVALID;
  }
}

AtkObject* ObjectOf(unsigned id) {
  Tree& tree = TheTree();
  const auto found = tree.objects.find(id);
  return found != tree.objects.end() ? found->second : nullptr;
}

AtkObject* ParentObject(unsigned parentId) {
  AtkObject* parent = parentId != 0 ? ObjectOf(parentId) : nullptr;
  return parent != nullptr ? parent : TheTree().frame;
}

void SendTextChange(AtkObject* object, const TextChange& change) {
  if (!change.removed.empty()) {
    g_signal_emit_by_name(object, "text-remove", change.position, CharacterCount(change.removed),
                          change.removed.c_str());
  }
  if (!change.inserted.empty()) {
    g_signal_emit_by_name(object, "text-insert", change.position, CharacterCount(change.inserted),
                          change.inserted.c_str());
  }
}

// A text that is announced is shown anew: a screen reader says a notification when it is shown.
void Announce(const Change& change, AtkObject* object) {
  const Node* node = ShownNode(change.id);
  if (node != nullptr && IsAnnounced(*node)) atk_object_notify_state_change(object, ATK_STATE_SHOWING, TRUE);
}

// Sends what one change means; the objects already read the new snapshot.
void Send(const Change& change, AtkObject* removedObject) {
  Tree& tree = TheTree();
  AtkObject* object = change.id != 0 ? ObjectOf(change.id) : tree.frame;
  switch (change.kind) {
    case ChangeKind::NodeAdded:
      g_signal_emit_by_name(ParentObject(change.parentId), "children-changed::add", change.index, object);
      Announce(change, object);
      break;
    case ChangeKind::NodeRemoved:
      g_signal_emit_by_name(ParentObject(change.parentId), "children-changed::remove", change.index, removedObject);
      break;
    case ChangeKind::NameChanged:
    case ChangeKind::TitleChanged:
      g_object_notify(G_OBJECT(object), "accessible-name");
      break;
    case ChangeKind::DescriptionChanged:
      g_object_notify(G_OBJECT(object), "accessible-description");
      break;
    case ChangeKind::TextChanged:
      SendTextChange(object, change.text);
      Announce(change, object);
      break;
    case ChangeKind::CaretMoved:
      g_signal_emit_by_name(object, "text-caret-moved", change.offset);
      break;
    case ChangeKind::SelectionChanged:
      g_signal_emit_by_name(object, "text-selection-changed");
      break;
    case ChangeKind::StateChanged:
      if (AtkStateOf(change.state) != ATK_STATE_INVALID) {
        atk_object_notify_state_change(object, AtkStateOf(change.state), change.on);
      }
      break;
    case ChangeKind::WindowActivated:
      atk_object_notify_state_change(tree.frame, ATK_STATE_ACTIVE, TRUE);
      g_signal_emit_by_name(tree.frame, "activate");
      break;
    case ChangeKind::WindowDeactivated:
      atk_object_notify_state_change(tree.frame, ATK_STATE_ACTIVE, FALSE);
      g_signal_emit_by_name(tree.frame, "deactivate");
      break;
    case ChangeKind::BoundsChanged:
      break;  // read afresh each time they are asked
  }
}

}  // namespace

Tree& TheTree() {
  // Never destroyed: the bridge's thread may still read it while the process ends.
  static Tree* tree = [] {
    auto* made = new Tree;
    made->application = NewApplicationObject();
    made->frame = NewFrameObject(made->application);
    return made;
  }();
  return *tree;
}

const Node* ShownNode(unsigned id) { return TheTree().shown.Find(id); }

void AnnounceActiveWindow() {
  Tree& tree = TheTree();
  if (!tree.shown.windowActive) return;
  atk_object_notify_state_change(tree.frame, ATK_STATE_ACTIVE, TRUE);
  g_signal_emit_by_name(tree.frame, "activate");
  if (AtkObject* focused = ObjectOf(tree.shown.FocusedId())) atk_object_notify_state_change(focused, ATK_STATE_FOCUSED, TRUE);
}

void ApplySnapshot(Snapshot next) {
  Tree& tree = TheTree();
  const std::vector<Change> changes = Differences(tree.shown, next);
  tree.shown = std::move(next);
  std::map<unsigned, AtkObject*> removed;
  for (auto object = tree.objects.begin(); object != tree.objects.end();) {
    if (tree.shown.Find(object->first) != nullptr) {
      ++object;
      continue;
    }
    removed.insert(*object);
    object = tree.objects.erase(object);
  }
  // Parents come before their children, so a new node's parent already has its object.
  for (const Node& node : tree.shown.nodes) {
    if (!tree.objects.contains(node.id)) tree.objects[node.id] = NewNodeObject(node, ParentObject(node.parentId));
  }
  // The window's activation goes first, once its caption and description are set: a screen reader
  // says the window it comes into, then the control that has the focus there.
  const auto aboutTheWindow = [](const Change& change) {
    return change.id == 0 && (change.kind == ChangeKind::TitleChanged || change.kind == ChangeKind::DescriptionChanged);
  };
  for (const Change& change : changes) {
    if (aboutTheWindow(change)) Send(change, nullptr);
  }
  for (const Change& change : changes) {
    if (change.kind == ChangeKind::WindowActivated) Send(change, nullptr);
  }
  for (const Change& change : changes) {
    if (change.kind == ChangeKind::WindowActivated || aboutTheWindow(change)) continue;
    const auto gone = removed.find(change.id);
    Send(change, gone != removed.end() ? gone->second : nullptr);
  }
  for (auto& [id, object] : removed) {
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
  }
}

void RenewObjects() {
  Tree& tree = TheTree();
  for (const auto& [id, object] : tree.objects) g_object_unref(object);
  tree.objects.clear();
  g_object_unref(tree.frame);
  tree.frame = NewFrameObject(tree.application);
  for (const Node& node : tree.shown.nodes) tree.objects[node.id] = NewNodeObject(node, ParentObject(node.parentId));
}

void Request(GrafexpAccessibleRequestKind kind, unsigned nodeId, const char* text, int anchor, int caret) {
  const GrafexpAccessibilityHost& host = TheTree().host;
  if (host.request == nullptr) return;
  const GrafexpAccessibleRequest request{.kind = kind, .nodeId = nodeId, .text = text, .anchor = anchor, .caret = caret};
  host.request(host.context, &request);
}

}  // namespace accessibility
