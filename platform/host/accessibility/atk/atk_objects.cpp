// The GObject types that ATK's bridge reads the dialog through. Each object keeps only the id of
// its node and answers every question from the snapshot shown (atk_tree.h), so what the bus reads
// is always what the window shows; what it asks to change goes to the program as a request, and
// comes back as a new snapshot once the program has done it.
//
//   application "grafexp"  >  frame (the window, named by its caption)  >  one object a node
//
// A node's type gives it the interfaces of its role: every node is a component (its place on the
// screen), a button adds the "click" action, a text field adds text and editable text, a label and
// a live text add text, the graph adds image.
#include <atk/atk.h>

#include <string>
#include <vector>

#include "host/accessibility/atk/atk_tree.h"

namespace accessibility {
namespace {

// Looks the node up again on each call instead of holding a pointer, because a new snapshot
// replaces the nodes. Null means that the object has outlived its node, so callers test for it
// before they read anything.
const Node* NodeOf(gpointer object) { return ShownNode(NodeIdOf(ATK_OBJECT(object))); }

const std::string& TextOf(gpointer object) {
  // The function returns a reference, so the empty fallback has to be static: a local string would
  // be gone before the caller read it.
  static const std::string kNone;
  const Node* node = NodeOf(object);
  return node != nullptr ? node->text : kNone;
}

}  // namespace
}  // namespace accessibility

extern "C" {

// GObject casts between a type and its parent by address alone, so the parent struct has to stay
// the first member in each of these structs.
struct GrafexpAtkApplication {
  AtkObject parent;
};
struct GrafexpAtkApplicationClass {
  AtkObjectClass parent_class;
};
struct GrafexpAtkFrame {
  AtkObject parent;
};
struct GrafexpAtkFrameClass {
  AtkObjectClass parent_class;
};
struct GrafexpAtkNode {
  AtkObject parent;
  // The link to the snapshot: 0 from init until NewNodeObject sets it, and the same for the rest
  // of the object's life.
  unsigned id;
};
struct GrafexpAtkNodeClass {
  AtkObjectClass parent_class;
};
// Adds no data of its own: the type exists to carry the action interface. The same holds for the
// text, entry and image types below, which is why one cast to GrafexpAtkNode reads the id of any
// of them.
struct GrafexpAtkButton {
  GrafexpAtkNode parent;
};
struct GrafexpAtkButtonClass {
  GrafexpAtkNodeClass parent_class;
};
struct GrafexpAtkText {
  GrafexpAtkNode parent;
};
struct GrafexpAtkTextClass {
  GrafexpAtkNodeClass parent_class;
};
// Derives from the text type, not from the node directly, so a field inherits the whole text
// interface and only has to add the editable one.
struct GrafexpAtkEntry {
  GrafexpAtkText parent;
};
struct GrafexpAtkEntryClass {
  GrafexpAtkTextClass parent_class;
};
struct GrafexpAtkImage {
  GrafexpAtkNode parent;
};
struct GrafexpAtkImageClass {
  GrafexpAtkNodeClass parent_class;
};

}  // extern "C"

namespace {

using accessibility::NodeOf;
using accessibility::Request;
using accessibility::TextOf;
using accessibility::TheTree;

// ---- the application: the program itself, with the window as its one child.

gint ApplicationChildren(AtkObject*) { return TheTree().frame != nullptr ? 1 : 0; }

// ATK's ref_child gives the caller a reference to release, so the frame is referenced before it is
// returned; without that, each query would take away a reference that the tree holds.
AtkObject* ApplicationChild(AtkObject*, gint index) {
  AtkObject* frame = TheTree().frame;
  if (index != 0 || frame == nullptr) return nullptr;
  return ATK_OBJECT(g_object_ref(frame));
}

const gchar* ApplicationName(AtkObject*) { return "grafexp"; }

// ---- the frame: the dialog's window, with the nodes as its children in reading order.

const gchar* FrameName(AtkObject*) { return TheTree().shown.title.c_str(); }
const gchar* FrameDescription(AtkObject*) { return TheTree().shown.description.c_str(); }

// The ATK objects of the children of node `parentId` (0: of the frame).
gint ChildCount(unsigned parentId) { return static_cast<gint>(TheTree().shown.ChildrenOf(parentId).size()); }

// Takes the order from the snapshot and the objects from the tree's map, joined by node id. A node
// with no object in the map yields null, as an index out of range does; a found object is returned
// with a new reference for the caller.
AtkObject* Child(unsigned parentId, gint index) {
  const accessibility::Tree& tree = TheTree();
  const std::vector<const accessibility::Node*> children = tree.shown.ChildrenOf(parentId);
  // The negative case has to be ruled out before the cast to size_t below, which would turn -1
  // into a huge index.
  if (index < 0 || index >= static_cast<gint>(children.size())) return nullptr;
  const auto found = tree.objects.find(children[static_cast<std::size_t>(index)]->id);
  return found != tree.objects.end() ? ATK_OBJECT(g_object_ref(found->second)) : nullptr;
}

gint FrameChildren(AtkObject*) { return ChildCount(0); }
AtkObject* FrameChild(AtkObject*, gint index) { return Child(0, index); }

gint FrameIndexInParent(AtkObject*) { return 0; }

// Declared ahead because class_init installs it, while its body needs the parent class pointer
// that G_DEFINE_TYPE_WITH_CODE creates further down.
AtkStateSet* FrameStates(AtkObject* object);

void FrameExtents(AtkComponent*, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates) {
  const accessibility::Snapshot& shown = TheTree().shown;
  // Coordinates other than the screen's count from the window's own corner. A window at (100, 50)
  // answers (100, 50) for the screen and (0, 0) otherwise; the size is the same in both.
  const bool onScreen = coordinates == ATK_XY_SCREEN;
  *x = onScreen ? shown.windowX : 0;
  *y = onScreen ? shown.windowY : 0;
  *width = shown.windowWidth;
  *height = shown.windowHeight;
}

// ---- every node: its name, description, states and place on the screen.

const gchar* NodeName(AtkObject* object) {
  const accessibility::Node* node = NodeOf(object);
  return node != nullptr ? node->name.c_str() : "";
}

// A text announced when it appears or changes is described by its words: a screen reader says a
// notification's description when it is shown.
const gchar* NodeDescription(AtkObject* object) {
  const accessibility::Node* node = NodeOf(object);
  if (node == nullptr) return "";
  // An alert with the text "Saved" and no description is described as "Saved", while a button
  // without one stays undescribed. The pointer leads into the snapshot and holds only as long as
  // that snapshot is shown.
  return node->description.empty() && accessibility::IsAnnounced(*node) ? node->text.c_str() : node->description.c_str();
}

gint NodeIndexInParent(AtkObject* object) { return TheTree().shown.IndexAmongSiblings(accessibility::NodeIdOf(object)); }
gint NodeChildren(AtkObject* object) { return ChildCount(accessibility::NodeIdOf(object)); }
AtkObject* NodeChild(AtkObject* object, gint index) { return Child(accessibility::NodeIdOf(object), index); }

// Nodes are stored relative to the window, so the window's place is added for screen coordinates
// only. With the window at (100, 50), a node at (10, 20) is at (110, 70) on the screen and at (10,
// 20) in the window.
void NodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates) {
  const accessibility::Node* node = NodeOf(component);
  const accessibility::Snapshot& shown = TheTree().shown;
  // The caller reads the four results whatever happened, so they are set to zero even when the
  // node is gone.
  if (node == nullptr) {
    *x = *y = *width = *height = 0;
    return;
  }
  const bool onScreen = coordinates == ATK_XY_SCREEN;
  *x = node->x + (onScreen ? shown.windowX : 0);
  *y = node->y + (onScreen ? shown.windowY : 0);
  *width = node->width;
  *height = node->height;
}

// TRUE says that the request was passed on, not that the focus has moved: the focused state
// follows with a later snapshot.
gboolean NodeGrabFocus(AtkComponent* component) {
  const accessibility::Node* node = NodeOf(component);
  if (node == nullptr || !node->Has(GRAFEXP_STATE_FOCUSABLE)) return FALSE;
  Request(GRAFEXP_REQUEST_FOCUS, node->id);
  return TRUE;
}

AtkLayer WidgetLayer(AtkComponent*) { return ATK_LAYER_WIDGET; }

// A live text is announced when it changes, as a polite live region of a web page is.
AtkAttributeSet* NodeAttributes(AtkObject* object) {
  const accessibility::Node* node = NodeOf(object);
  // A null list is ATK's empty attribute set, so nodes that are not announced need no allocation.
  if (node == nullptr || !accessibility::IsAnnounced(*node)) return nullptr;
  AtkAttributeSet* attributes = nullptr;
  const char* politeness = node->role == GRAFEXP_ROLE_ALERT ? "assertive" : "polite";
  for (const char* name : {"live", "container-live"}) {
    // The caller frees the set with ATK's own function, which calls g_free on each attribute, its
    // name and its value. All three therefore come from GLib's allocator, and the string constants
    // are copied.
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(politeness);
    attributes = g_slist_append(attributes, attribute);
  }
  return attributes;
}

// ---- a button's action.

gint ButtonActions(AtkAction*) { return 1; }

// The press is only passed on here, so TRUE comes back before the program has acted on it. A
// button has the one action, index 0; other indexes are refused.
gboolean ButtonDoAction(AtkAction* action, gint index) {
  const accessibility::Node* node = NodeOf(action);
  if (index != 0 || node == nullptr) return FALSE;
  Request(GRAFEXP_REQUEST_PRESS, node->id);
  return TRUE;
}

const gchar* ButtonActionName(AtkAction*, gint index) { return index == 0 ? "click" : nullptr; }
const gchar* ButtonActionLocalizedName(AtkAction*, gint index) { return index == 0 ? "pulsar" : nullptr; }
const gchar* ButtonActionKeys(AtkAction*, gint index) { return index == 0 ? "space" : nullptr; }

// ---- text: the characters, the caret and the selection of a field, a label or a live text.

gchar* TextRange(AtkText* text, gint start, gint end) {
  // The caller releases the result with g_free, hence the copy made by g_strdup. Offsets count
  // characters, so the cut is left to Characters instead of being made on the bytes.
  return g_strdup(accessibility::Characters(TextOf(text), start, end).c_str());
}

gint TextCount(AtkText* text) { return accessibility::CharacterCount(TextOf(text)); }

gunichar TextCharacter(AtkText* text, gint offset) {
  const std::string character = accessibility::CharacterAt(TextOf(text), offset);
  // Turns the character's UTF-8 bytes into its code point: the two bytes of "é" become 233. An
  // empty string means there is no character at the offset, which is answered with 0.
  return character.empty() ? 0 : g_utf8_get_char(character.c_str());
}

gint TextCaret(AtkText* text) {
  const accessibility::Node* node = NodeOf(text);
  // The snapshot marks a node without a caret with -1; that is reported as offset 0.
  return node != nullptr && node->caret >= 0 ? node->caret : 0;
}

gboolean TextSetCaret(AtkText* text, gint offset) {
  const accessibility::Node* node = NodeOf(text);
  if (node == nullptr || node->role != GRAFEXP_ROLE_ENTRY) return FALSE;
  // Moving the caret is a selection whose two ends meet: offset 3 is sent as anchor 3 and caret 3,
  // which also clears whatever was selected.
  Request(GRAFEXP_REQUEST_SELECT, node->id, "", offset, offset);
  return TRUE;
}

// There is one selection at most. Equal ends, such as 4 and 4, are a bare caret and count as none;
// TextSelection makes the same test, so the two agree.
gint TextSelections(AtkText* text) {
  const accessibility::Node* node = NodeOf(text);
  return node != nullptr && node->selectionStart != node->selectionEnd ? 1 : 0;
}

gchar* TextSelection(AtkText* text, gint index, gint* start, gint* end) {
  const accessibility::Node* node = NodeOf(text);
  // Both offsets are set on this path too, so the caller never reads them uninitialised.
  if (index != 0 || node == nullptr || node->selectionStart == node->selectionEnd) {
    *start = *end = 0;
    return nullptr;
  }
  *start = node->selectionStart;
  *end = node->selectionEnd;
  return g_strdup(accessibility::Characters(node->text, *start, *end).c_str());
}

gboolean TextSetSelection(AtkText* text, gint index, gint start, gint end) {
  const accessibility::Node* node = NodeOf(text);
  if (index != 0 || node == nullptr || node->role != GRAFEXP_ROLE_ENTRY) return FALSE;
  // The start becomes the anchor and the end the caret: a call with 2 and 5 selects three
  // characters and leaves the caret at 5.
  Request(GRAFEXP_REQUEST_SELECT, node->id, "", start, end);
  return TRUE;
}

// A field holds a single selection, so adding one replaces the one it has.
gboolean TextAddSelection(AtkText* text, gint start, gint end) { return TextSetSelection(text, 0, start, end); }

gboolean TextRemoveSelection(AtkText* text, gint index) {
  const accessibility::Node* node = NodeOf(text);
  if (index != 0 || node == nullptr) return FALSE;
  // Collapses the selection onto the caret, which stays where it is. TextSetSelection tests the
  // role, so a label or a live text gets FALSE from there.
  return TextSetSelection(text, 0, node->caret, node->caret);
}

// Only the plain space parts words; punctuation and tabs belong to the word they touch.
bool IsSpace(const std::string& text, int offset) { return accessibility::Characters(text, offset, offset + 1) == " "; }

// The text is one line: a line, a sentence or a paragraph is all of it, a word runs between spaces.
gchar* TextAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  const std::string& whole = TextOf(text);
  const int count = accessibility::CharacterCount(whole);
  // An offset outside the text is moved to its nearest end, so the scans below start within it. At
  // the very end, a character query gives an empty string with both offsets equal to the count.
  offset = CLAMP(offset, 0, count);
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      *start = offset;
      *end = MIN(offset + 1, count);
      break;
    // Widens from the offset both ways until a space or an end of the text. In "ab cd", offset 1
    // gives 0 to 2, "ab", and offset 3 gives 3 to 5, "cd". Offset 2, the space itself, gives "ab"
    // again, since the scan to the left runs over the word before it. Between two spaces in a row
    // the result is empty.
    case ATK_TEXT_GRANULARITY_WORD:
      *start = offset;
      while (*start > 0 && !IsSpace(whole, *start - 1)) --*start;
      *end = offset;
      while (*end < count && !IsSpace(whole, *end)) ++*end;
      break;
    default:
      *start = 0;
      *end = count;
      break;
  }
  return g_strdup(accessibility::Characters(whole, *start, *end).c_str());
}

// ---- editable text: a field's text changed as typing would change it.

void EditableSetContents(AtkEditableText* text, const gchar* contents) {
  // No test of the role is needed, as only the entry type implements this interface. A field that
  // has left the dialog is passed over silently.
  if (const accessibility::Node* node = NodeOf(text)) Request(GRAFEXP_REQUEST_SET_TEXT, node->id, contents);
}

// Inserting and deleting are the field's whole new text, with the caret where typing would leave it;
// the caret, or -1 where the field has gone.
int ReplaceCharacters(AtkEditableText* text, int start, int end, const std::string& inserted) {
  const accessibility::Node* node = NodeOf(text);
  if (node == nullptr) return -1;
  const accessibility::Replacement replacement = accessibility::ReplaceCharacters(node->text, start, end, inserted);
  const unsigned id = node->id;
  // The text has to go first, since the caret is counted in the new text: appending "d" to "abc"
  // puts it at 4, an offset the old text does not have. The program takes requests in the order
  // they were queued, which keeps the pair in step.
  Request(GRAFEXP_REQUEST_SET_TEXT, id, replacement.text.c_str());
  Request(GRAFEXP_REQUEST_SELECT, id, "", replacement.caret, replacement.caret);
  return replacement.caret;
}

void EditableInsert(AtkEditableText* text, const gchar* string, gint length, gint* position) {
  if (string == nullptr) return;
  // The length counts bytes, while the position counts characters: "é" comes with length 2 and
  // moves the position by 1. A negative length means that the string runs to its terminating zero.
  const std::string inserted = length < 0 ? std::string(string) : std::string(string, static_cast<std::size_t>(length));
  const int caret = ReplaceCharacters(text, *position, *position, inserted);
  // The position is both input and output: it ends up after the inserted text, so the caller can
  // go on inserting from there. It is left alone when the field has gone.
  if (caret >= 0) *position = caret;
}

// Sends the same pair of requests as an insertion, with nothing inserted; the caret that comes
// back has no one to report to.
void EditableDelete(AtkEditableText* text, gint start, gint end) { ReplaceCharacters(text, start, end, ""); }

// ---- the graph as an image, described in words.

const gchar* ImageDescription(AtkImage* image) {
  const accessibility::Node* node = NodeOf(image);
  return node != nullptr ? node->description.c_str() : "";
}

void ImageSize(AtkImage* image, gint* width, gint* height) {
  const accessibility::Node* node = NodeOf(image);
  *width = node != nullptr ? node->width : 0;
  *height = node != nullptr ? node->height : 0;
}

void ImagePosition(AtkImage* image, gint* x, gint* y, AtkCoordType coordinates) {
  gint width = 0;
  gint height = 0;
  // NodeExtents writes through all four pointers, so the size needs somewhere to go even though it
  // is not wanted here.
  NodeExtents(ATK_COMPONENT(image), x, y, &width, &height, coordinates);
}

// ---- the interfaces' tables.

void InitFrameComponent(AtkComponentIface* iface) {
  // Entries not assigned in these tables keep ATK's defaults. The frame sets no grab_focus, so
  // focus can be asked for on nodes only.
  iface->get_extents = FrameExtents;
  iface->get_layer = WidgetLayer;
}
void InitNodeComponent(AtkComponentIface* iface) {
  iface->get_extents = NodeExtents;
  iface->grab_focus = NodeGrabFocus;
  iface->get_layer = WidgetLayer;
}
// Empty because ATK's window interface has no methods to fill in: a type implements it for its
// signals, such as those for activation.
void InitWindow(AtkWindowIface*) {}
void InitAction(AtkActionIface* iface) {
  iface->do_action = ButtonDoAction;
  iface->get_n_actions = ButtonActions;
  iface->get_name = ButtonActionName;
  iface->get_localized_name = ButtonActionLocalizedName;
  iface->get_keybinding = ButtonActionKeys;
}
void InitText(AtkTextIface* iface) {
  iface->get_text = TextRange;
  iface->get_character_count = TextCount;
  iface->get_character_at_offset = TextCharacter;
  iface->get_caret_offset = TextCaret;
  iface->set_caret_offset = TextSetCaret;
  iface->get_n_selections = TextSelections;
  iface->get_selection = TextSelection;
  iface->set_selection = TextSetSelection;
  iface->add_selection = TextAddSelection;
  iface->remove_selection = TextRemoveSelection;
  iface->get_string_at_offset = TextAtOffset;
}
void InitEditableText(AtkEditableTextIface* iface) {
  iface->set_text_contents = EditableSetContents;
  iface->insert_text = EditableInsert;
  iface->delete_text = EditableDelete;
}
void InitImage(AtkImageIface* iface) {
  iface->get_image_description = ImageDescription;
  iface->get_image_size = ImageSize;
  iface->get_image_position = ImagePosition;
}

}  // namespace

extern "C" {

// The macro writes grafexp_atk_application_get_type and the parent class pointer, and expects the
// two static functions below under exactly these names.
G_DEFINE_TYPE(GrafexpAtkApplication, grafexp_atk_application, ATK_TYPE_OBJECT)
static void grafexp_atk_application_init(GrafexpAtkApplication*) {}
static void grafexp_atk_application_class_init(GrafexpAtkApplicationClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  // Only what the tree answers itself is overridden. The role and the parent are left to
  // AtkObject, which returns what atk_object_set_role and atk_object_set_parent stored in the
  // object.
  object->get_n_children = ApplicationChildren;
  object->ref_child = ApplicationChild;
  object->get_name = ApplicationName;
}

G_DEFINE_TYPE_WITH_CODE(GrafexpAtkFrame, grafexp_atk_frame, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, InitFrameComponent)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, InitWindow))
static void grafexp_atk_frame_init(GrafexpAtkFrame*) {}
static void grafexp_atk_frame_class_init(GrafexpAtkFrameClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->get_name = FrameName;
  object->get_description = FrameDescription;
  object->get_n_children = FrameChildren;
  object->ref_child = FrameChild;
  object->get_index_in_parent = FrameIndexInParent;
  object->ref_state_set = FrameStates;
}

// The base of the node types. The component interface and the overrides in class_init reach the
// button, text, entry and image types by inheritance, which is why their own init functions are
// empty.
G_DEFINE_TYPE_WITH_CODE(GrafexpAtkNode, grafexp_atk_node, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, InitNodeComponent))
static AtkStateSet* NodeStates(AtkObject* object);
// 0 is never a node's id, so an object whose id has not been set yet is not mistaken for a real
// node.
static void grafexp_atk_node_init(GrafexpAtkNode* node) { node->id = 0; }
static void grafexp_atk_node_class_init(GrafexpAtkNodeClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->get_name = NodeName;
  object->get_description = NodeDescription;
  object->get_index_in_parent = NodeIndexInParent;
  object->get_n_children = NodeChildren;
  object->ref_child = NodeChild;
  object->ref_state_set = NodeStates;
  object->get_attributes = NodeAttributes;
}

G_DEFINE_TYPE_WITH_CODE(GrafexpAtkButton, grafexp_atk_button, grafexp_atk_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, InitAction))
static void grafexp_atk_button_init(GrafexpAtkButton*) {}
static void grafexp_atk_button_class_init(GrafexpAtkButtonClass*) {}

G_DEFINE_TYPE_WITH_CODE(GrafexpAtkText, grafexp_atk_text, grafexp_atk_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, InitText))
static void grafexp_atk_text_init(GrafexpAtkText*) {}
static void grafexp_atk_text_class_init(GrafexpAtkTextClass*) {}

// The parent type decides which interfaces a field has: text from grafexp_atk_text, component from
// the node type above that, editable text from here.
G_DEFINE_TYPE_WITH_CODE(GrafexpAtkEntry, grafexp_atk_entry, grafexp_atk_text_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, InitEditableText))
static void grafexp_atk_entry_init(GrafexpAtkEntry*) {}
static void grafexp_atk_entry_class_init(GrafexpAtkEntryClass*) {}

G_DEFINE_TYPE_WITH_CODE(GrafexpAtkImage, grafexp_atk_image, grafexp_atk_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_IMAGE, InitImage))
static void grafexp_atk_image_init(GrafexpAtkImage*) {}
static void grafexp_atk_image_class_init(GrafexpAtkImageClass*) {}

}  // extern "C"

namespace {

AtkStateSet* FrameStates(AtkObject* object) {
  // Starts from the set the parent class returns, so the states that ATK adds itself are kept. The
  // caller owns the reference that comes back.
  AtkStateSet* states = ATK_OBJECT_CLASS(grafexp_atk_frame_parent_class)->ref_state_set(object);
  for (AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE}) {
    atk_state_set_add_state(states, state);
  }
  // The only state of the frame that varies; it follows the keyboard focus recorded in the
  // snapshot.
  if (TheTree().shown.windowActive) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
  return states;
}

}  // namespace

extern "C" {

static AtkStateSet* NodeStates(AtkObject* object) {
  AtkStateSet* states = ATK_OBJECT_CLASS(grafexp_atk_node_parent_class)->ref_state_set(object);
  const accessibility::Node* node = NodeOf(object);
  // An assistive client may still hold a reference to an object after its node has left the
  // dialog. Such an object is reported as defunct and gets none of the node's states.
  if (node == nullptr) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  // ATK keeps "visible" apart from "showing", and "enabled" apart from "sensitive", where the
  // snapshot has one bit for each pair. Both states of a pair are set together, so they cannot
  // disagree.
  if (node->Has(GRAFEXP_STATE_VISIBLE)) {
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
  }
  if (node->Has(GRAFEXP_STATE_ENABLED)) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  }
  if (node->Has(GRAFEXP_STATE_FOCUSABLE)) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  if (node->Has(GRAFEXP_STATE_FOCUSED)) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  if (node->role == GRAFEXP_ROLE_ENTRY) {
    atk_state_set_add_state(states, ATK_STATE_EDITABLE);
    atk_state_set_add_state(states, ATK_STATE_SINGLE_LINE);
    atk_state_set_add_state(states, ATK_STATE_SELECTABLE_TEXT);
  }
  if (node->role == GRAFEXP_ROLE_LABEL || accessibility::IsAnnounced(*node)) {
    atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
  }
  return states;
}

}  // extern "C"

namespace accessibility {

// The reference made by g_object_new passes to the caller. This object has no parent, as it is the
// root of the tree.
AtkObject* NewApplicationObject() {
  auto* application = ATK_OBJECT(g_object_new(grafexp_atk_application_get_type(), nullptr));
  atk_object_set_role(application, ATK_ROLE_APPLICATION);
  return application;
}

AtkObject* NewFrameObject(AtkObject* application) {
  auto* frame = ATK_OBJECT(g_object_new(grafexp_atk_frame_get_type(), nullptr));
  atk_object_set_role(frame, ATK_ROLE_FRAME);
  // Sets the upward link only. Going down, ApplicationChild reads the tree's frame, so the new
  // object can be reached only once it is stored there.
  atk_object_set_parent(frame, application);
  return frame;
}

// Chooses the GObject type, and with it the interfaces, together with the role that is announced.
// An object's type is fixed when it is made, so a node that changed its role would need a new
// object. The caller owns the result and has to enter it in the tree's map under the node's id,
// where Child looks for it.
AtkObject* NewNodeObject(const Node& node, AtkObject* parent) {
  GType type = grafexp_atk_node_get_type();
  AtkRole role = ATK_ROLE_UNKNOWN;
  switch (node.role) {
    case GRAFEXP_ROLE_BUTTON:
      type = grafexp_atk_button_get_type();
      role = ATK_ROLE_PUSH_BUTTON;
      break;
    case GRAFEXP_ROLE_ENTRY:
      type = grafexp_atk_entry_get_type();
      role = ATK_ROLE_ENTRY;
      break;
    case GRAFEXP_ROLE_IMAGE:
      type = grafexp_atk_image_get_type();
      role = ATK_ROLE_IMAGE;
      break;
    // Both are notifications, the role whose showing a screen reader announces.
    case GRAFEXP_ROLE_LIVE_TEXT:
    case GRAFEXP_ROLE_ALERT:
      type = grafexp_atk_text_get_type();
      role = ATK_ROLE_NOTIFICATION;
      break;
    // A group keeps the plain node type set above: it has a place and children, but no text or
    // action.
    case GRAFEXP_ROLE_GROUP:
      role = ATK_ROLE_PANEL;
      break;
    // Takes labels and also any role number not listed, so an unknown node can still be read as
    // text.
    default:
      type = grafexp_atk_text_get_type();
      role = ATK_ROLE_LABEL;
      break;
  }
  auto* object = ATK_OBJECT(g_object_new(type, nullptr));
  // The cast holds because each type chosen above begins with a GrafexpAtkNode. Without the id,
  // every later lookup through NodeOf would be made for 0.
  reinterpret_cast<GrafexpAtkNode*>(object)->id = node.id;
  atk_object_set_role(object, role);
  atk_object_set_parent(object, parent);
  return object;
}

unsigned NodeIdOf(AtkObject* object) {
  // The application and the frame are AtkObjects without an id field, so reading one from them
  // would run past their struct. They answer 0; types derived from the node pass the test.
  if (!G_TYPE_CHECK_INSTANCE_TYPE(object, grafexp_atk_node_get_type())) return 0;
  return reinterpret_cast<GrafexpAtkNode*>(object)->id;
}

}  // namespace accessibility
