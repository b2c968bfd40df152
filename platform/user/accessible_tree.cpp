// Building the accessible tree (accessible_tree.h). The rows are the declaration's: each row's
// button, a box and b box are found by their ids. The labels that lie inside a row's controls'
// bounds ("f(x)=", "x-") belong to the row, whose formula the declaration says; every other label
// is part of the instructions, read from top to bottom. Above the controls is the graph, with the
// reminder notice drawn over it; the text drawn below them is the properties panel.
#include "user/accessible_tree.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "gdi/rect.h"
#include "text/cp1252.h"
#include "user/accessible_names.h"
#include "user/drawn_lines.h"

namespace user::accessible {
namespace {

// Ids of the nodes that the paint makes, above any window's; a window's node has its handle's.
enum PaintNodeId : std::uint32_t {
  // The ids count up from each start: the notice is 0xFFFF0002, the first sentence 0xFFFF0100, and
  // row 1 is 0xFFFF0201 because its number is added. The sentences have 256 ids before they reach
  // the rows' range.
  kGraphId = 0xFFFF0001,
  kNoticeId,
  kInstructionsId,
  kPropertiesId,
  kFirstLineId = 0xFFFF0100,
  kFirstRowId = 0xFFFF0200,
};

// A curve counts as drawn when the graph band holds at least this many pixels of its colour.
constexpr int kDrawnCurvePixels = 2;

// The pointers lead into the snapshot's controls, so a Row is good only while that snapshot stands
// unchanged. Either box may be null; in the rows from DeclaredRows the button never is.
struct Row {
  int number = 0;
  const ControlSnapshot* button = nullptr;
  const ControlSnapshot* aBox = nullptr;
  const ControlSnapshot* bBox = nullptr;
  RECT bounds{};
};

// Keeps the low 32 bits, which are all that a Win32 handle uses even in a 64-bit program.
std::uint32_t IdOf(HWND window) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)); }

// Only the control's own name is lowered, so `name` must be given in lower case. The cast matters
// because tolower is undefined for negative values, which a plain char can hold.
bool IsClass(const ControlSnapshot& control, std::string_view name) {
  return std::equal(control.className.begin(), control.className.end(), name.begin(), name.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Hidden controls are passed over; if several shown ones share an id, the first in window order is
// taken.
const ControlSnapshot* ShownControl(const DialogSnapshot& dialog, int id) {
  for (const ControlSnapshot& control : dialog.controls) {
    if (control.visible && control.id == id) return &control;
  }
  return nullptr;
}

// A row whose button is not shown is left out, but the others keep their declared numbers: with
// the second button hidden, rows 1 and 3 remain, so names and ids do not shift.
std::vector<Row> DeclaredRows(const DialogMeaning& meaning, const DialogSnapshot& dialog) {
  std::vector<Row> rows;
  for (int i = 0; i < meaning.rowCount; ++i) {
    Row row{i + 1, ShownControl(dialog, meaning.buttonIds[i]), ShownControl(dialog, meaning.aIds[i]),
            ShownControl(dialog, meaning.bIds[i]), {}};
    if (!row.button) continue;
    row.bounds = row.button->bounds;
    for (const ControlSnapshot* box : {row.aBox, row.bBox}) {
      if (box) row.bounds = gdi::Union(row.bounds, box->bounds);
    }
    rows.push_back(row);
  }
  return rows;
}

// Tests the label's centre, so one that sticks out a little beyond the row's controls still
// belongs to the row.
bool InSomeRow(const ControlSnapshot& label, const std::vector<Row>& rows) {
  const LONG x = label.bounds.left + (label.bounds.right - label.bounds.left) / 2;
  const LONG y = label.bounds.top + (label.bounds.bottom - label.bounds.top) / 2;
  return std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return gdi::Contains(row.bounds, x, y); });
}

Node BoxNode(const ControlSnapshot& box, std::uint32_t parent, int row, std::string name, std::string description) {
  Node node;
  node.id = IdOf(box.window);
  node.parent = parent;
  node.role = Role::EntryBox;
  node.row = row;
  node.name = std::move(name);
  node.description = std::move(description);
  node.value = text::Utf8FromCp1252(box.text);
  // One byte is one character in Windows-1252, so the byte length also bounds the positions in the
  // UTF-8 value's characters. A selection end of 5 in the text "12" is cut to 2.
  const auto length = static_cast<DWORD>(box.text.size());
  node.anchor = static_cast<int>(std::min(box.selectionStart, length));
  node.caret = static_cast<int>(std::min(box.selectionEnd, length));
  node.bounds = box.bounds;
  node.focusable = box.enabled;
  node.editable = true;
  node.window = box.window;
  return node;
}

// Needs the dialog's node already at the front of the tree, as the parent of the groups. Each
// group goes in before its button and boxes, which keeps parents ahead of children.
void AddRows(Tree& tree, const DialogMeaning& meaning, const std::vector<Row>& rows) {
  const std::string formula = RowFormula(meaning);
  for (const Row& row : rows) {
    Node group;
    group.id = kFirstRowId + static_cast<std::uint32_t>(row.number);
    group.parent = tree.nodes.front().id;
    group.role = Role::Row;
    group.row = row.number;
    group.name = RowName(meaning, row.number);
    group.description = formula;
    group.bounds = row.bounds;
    tree.nodes.push_back(group);

    Node button;
    button.id = IdOf(row.button->window);
    button.parent = group.id;
    button.role = Role::Button;
    button.row = row.number;
    button.name = RowButtonName(meaning, row.number);
    button.bounds = row.button->bounds;
    button.focusable = row.button->enabled;
    button.window = row.button->window;
    tree.nodes.push_back(button);
    if (row.aBox) tree.nodes.push_back(BoxNode(*row.aBox, group.id, row.number, RowBaseBoxName(meaning, row.number), formula));
    if (row.bBox) tree.nodes.push_back(BoxNode(*row.bBox, group.id, row.number, RowShiftBoxName(meaning, row.number), formula));
  }
}

// The rows whose curve colour the band shows, in the rows' order.
std::vector<int> DrawnCurves(const DialogMeaning& meaning, const gdi::Surface& frame, const RECT& band) {
  // Index i holds the colour of row i + 1, and the counts follow the same order.
  std::vector<std::uint32_t> colours;
  for (int i = 0; i < meaning.rowCount; ++i) colours.push_back(gdi::PixelFromColor(meaning.colors[i]));
  std::vector<int> counts(colours.size());
  // Clipped to the frame, so that the pixel reads below stay inside its memory.
  const RECT area = gdi::Intersection(band, gdi::BoundsOf(frame));
  // Most pixels repeat the one before them (the white of the graph), so the colour found is kept.
  std::uint32_t last = 0xFFFFFFFF;
  // The starting value of `last` has its top byte set, which no masked pixel can have, so the
  // first pixel is looked up too. The end iterator stands for a colour that belongs to no row.
  auto row = colours.end();
  for (LONG y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* line = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    for (LONG x = area.left; x < area.right; ++x) {
      // The top byte is dropped so that the comparison rests on the colour alone.
      const std::uint32_t pixel = line[x] & 0xFFFFFF;
      if (pixel != last) {
        last = pixel;
        row = std::find(colours.begin(), colours.end(), pixel);
      }
      // When two rows share a colour, find stops at the first, and the pixels count for that row
      // only.
      if (row != colours.end()) ++counts[static_cast<std::size_t>(row - colours.begin())];
    }
  }
  std::vector<int> drawn;
  // Counts of 5, 1 and 2 give rows 1 and 3: the single pixel is below the threshold.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] >= kDrawnCurvePixels) drawn.push_back(static_cast<int>(i) + 1);
  }
  return drawn;
}

// The graph, with the notice over it while drawn: the band's topmost line of more than one
// character is its title, and its other lines that hold a space (sentences, not the axes' numbers
// and letters) are the notice.
void AddGraph(Tree& tree, const DialogMeaning& meaning, const DialogSnapshot& dialog, const RECT& band) {
  const std::vector<ReadLine> lines = ReadLines(dialog.drawnText, band);
  const ReadLine* title = nullptr;
  for (const ReadLine& line : lines) {
    // The strict comparison keeps the earlier of two lines with the same top. `title` points into
    // `lines`, which must therefore stay unchanged until the notice has been gathered.
    if (CollapseSpaces(line.text).size() > 1 && (!title || line.bounds.top < title->bounds.top)) title = &line;
  }
  Node graph;
  graph.id = kGraphId;
  graph.parent = tree.nodes.front().id;
  graph.role = Role::Graph;
  graph.name = GraphName(meaning, title ? CollapseSpaces(title->text) : std::string());
  graph.description = GraphDescription(meaning, DrawnCurves(meaning, dialog.frame, band));
  graph.bounds = band;
  tree.nodes.push_back(graph);

  Node notice;
  for (const ReadLine& line : lines) {
    // The title is skipped by its address, since it may hold a space too and would otherwise be
    // read again as part of the notice.
    if (&line == title || CollapseSpaces(line.text).find(' ') == std::string::npos) continue;
    notice.value += (notice.value.empty() ? "" : " ") + CollapseSpaces(line.text);
    notice.bounds = gdi::Union(notice.bounds, line.bounds);
  }
  // The graph's node is added whatever was drawn, the notice's only when there is text for it.
  if (notice.value.empty()) return;
  notice.id = kNoticeId;
  notice.parent = graph.parent;
  notice.role = Role::Notice;
  notice.name = Words(meaning.noticeName);
  tree.nodes.push_back(notice);
}

void AddInstructions(Tree& tree, const DialogMeaning& meaning, const DialogSnapshot& dialog,
                     const std::vector<Row>& rows) {
  // Pointers are sorted rather than the controls themselves, which leaves the snapshot in window
  // order.
  std::vector<const ControlSnapshot*> labels;
  for (const ControlSnapshot& control : dialog.controls) {
    if (control.visible && IsClass(control, "static") && !InSomeRow(control, rows)) labels.push_back(&control);
  }
  if (labels.empty()) return;
  // By top edge, then by left edge: labels at top 40, left 90 and at top 40, left 10 are read with
  // the left one first, and one at top 60 after both.
  std::sort(labels.begin(), labels.end(), [](const ControlSnapshot* a, const ControlSnapshot* b) {
    return a->bounds.top != b->bounds.top ? a->bounds.top < b->bounds.top : a->bounds.left < b->bounds.left;
  });
  Node paragraph;
  paragraph.id = kInstructionsId;
  paragraph.parent = tree.nodes.front().id;
  paragraph.role = Role::Instructions;
  paragraph.name = Words(meaning.instructionsName);
  std::string text;
  for (const ControlSnapshot* label : labels) {
    text += text::Utf8FromCp1252(label->text) + " ";
    paragraph.bounds = gdi::Union(paragraph.bounds, label->bounds);
  }
  paragraph.value = CollapseSpaces(text);
  tree.nodes.push_back(paragraph);
}

// The panel's value joins all the sentences, and each sentence is also a node of its own under it,
// so a change to one of them gives both that line and the panel a new version.
void AddProperties(Tree& tree, const DialogMeaning& meaning, const DialogSnapshot& dialog, const RECT& below) {
  const std::vector<ReadLine> sentences = Sentences(ReadLines(dialog.drawnText, below));
  if (sentences.empty()) return;
  Node panel;
  panel.id = kPropertiesId;
  panel.parent = tree.nodes.front().id;
  panel.role = Role::Properties;
  panel.name = Words(meaning.propertiesName);
  for (const ReadLine& sentence : sentences) {
    panel.value += (panel.value.empty() ? "" : " ") + sentence.text;
    panel.bounds = gdi::Union(panel.bounds, sentence.bounds);
  }
  tree.nodes.push_back(panel);
  // Ids follow the position, not the text. A sentence put in at the front hands its id to new
  // words, and StampVersions then sees the line as changed.
  std::uint32_t id = kFirstLineId;
  for (const ReadLine& sentence : sentences) {
    Node line;
    line.id = id++;
    line.parent = kPropertiesId;
    line.role = Role::TextLine;
    line.value = sentence.text;
    line.bounds = sentence.bounds;
    tree.nodes.push_back(line);
  }
}

// The client rows below the lowest shown control, where the panel is drawn.
RECT PanelArea(const DialogSnapshot& dialog) {
  // Starts from the whole client area and moves the top down: in a client 600 high, controls
  // ending at 300 and 420 leave 420 to 600. With no control shown it stays whole.
  RECT below = dialog.client;
  for (const ControlSnapshot& control : dialog.controls) {
    if (control.visible) below.top = std::max(below.top, control.bounds.bottom);
  }
  return below;
}

// Compares what a reader could notice and leaves out the version, which StampVersions is about to
// set. Two rectangles that each enclose the other are the same. A field added to Node must be
// added here too, or its changes are not sent on.
bool SameNode(const Node& a, const Node& b) {
  return a.id == b.id && a.parent == b.parent && a.role == b.role && a.row == b.row && a.name == b.name &&
         a.description == b.description && a.value == b.value && gdi::Encloses(a.bounds, b.bounds) &&
         gdi::Encloses(b.bounds, a.bounds) && a.focusable == b.focusable && a.focused == b.focused &&
         a.editable == b.editable && a.caret == b.caret && a.anchor == b.anchor && a.window == b.window;
}

}  // namespace

// The lowest bottom edge wins: in a client from 0 to 600, controls with tops at 350 and 320 leave
// 0 to 320. The inner max keeps a control that starts above the client from pushing the bottom
// over the top; the band is then empty.
RECT GraphBand(const DialogSnapshot& dialog) {
  RECT band = dialog.client;
  for (const ControlSnapshot& control : dialog.controls) {
    if (control.visible) band.bottom = std::min(band.bottom, std::max(band.top, control.bounds.top));
  }
  return band;
}

Tree BuildTree(const DialogMeaning& meaning, const DialogSnapshot& dialog) {
  Tree tree;
  Node root;
  root.id = IdOf(dialog.window);
  root.role = Role::Dialog;
  root.name = text::Utf8FromCp1252(dialog.caption);
  root.description = Words(meaning.dialogDescription);
  root.bounds = dialog.client;
  root.window = dialog.window;
  // Goes in first because the helpers below take nodes.front() as the parent. Their calls then set
  // the reading order.
  tree.nodes.push_back(root);

  // Found before the instructions are gathered, since the rows decide which labels are not part of
  // them.
  const std::vector<Row> rows = DeclaredRows(meaning, dialog);
  AddGraph(tree, meaning, dialog, GraphBand(dialog));
  AddInstructions(tree, meaning, dialog, rows);
  AddRows(tree, meaning, rows);
  AddProperties(tree, meaning, dialog, PanelArea(dialog));

  for (Node& node : tree.nodes) {
    // Painted nodes have no window, and the first test keeps them from matching a null focus. The
    // dialog's own node is not focusable, so focus on the dialog itself, or on a disabled control,
    // leaves tree.focused at 0.
    node.focused = node.window && node.window == dialog.focus && node.focusable;
    if (node.focused) tree.focused = node.id;
  }
  return tree;
}

// With the old tree at version 4 and one box's text changed, that box and the tree get 5, while
// the other nodes and layoutVersion stay as they were. Against an empty tree at version 0, every
// node gets 1.
void StampVersions(Tree& fresh, const Tree& old) {
  const std::uint64_t next = old.version + 1;
  // The loop walks the fresh nodes only, so a node that merely went away shows up through the
  // differing sizes.
  bool changed = fresh.nodes.size() != old.nodes.size();
  bool layoutChanged = changed;
  for (std::size_t i = 0; i < fresh.nodes.size(); ++i) {
    Node& node = fresh.nodes[i];
    const Node* before = FindNode(old, node.id);
    // Positions are compared as well as ids, so nodes that only changed places count as a new
    // layout, even though each keeps its own version.
    if (!before || i >= old.nodes.size() || old.nodes[i].id != node.id) layoutChanged = true;
    if (before && SameNode(*before, node)) {
      node.version = before->version;
    } else {
      node.version = next;
      changed = true;
    }
  }
  fresh.version = changed || layoutChanged ? next : old.version;
  fresh.layoutVersion = layoutChanged ? next : old.layoutVersion;
}

// The pointers lead into `tree` and end with it or with its next rebuild. With `seen` at 0, each
// node of a stamped tree is returned.
std::vector<const Node*> ChangedSince(const Tree& tree, std::uint64_t seen) {
  std::vector<const Node*> changed;
  for (const Node& node : tree.nodes) {
    if (node.version > seen) changed.push_back(&node);
  }
  return changed;
}

// A plain search from the front, run once for each fresh node by StampVersions, so the work there
// grows with the square of the node count.
const Node* FindNode(const Tree& tree, std::uint32_t id) {
  auto found = std::find_if(tree.nodes.begin(), tree.nodes.end(), [id](const Node& node) { return node.id == id; });
  return found == tree.nodes.end() ? nullptr : &*found;
}

}  // namespace user::accessible
