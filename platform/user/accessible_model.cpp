// Building the accessible tree of a dialog (accessible_model.h) from its window tree and from what
// its last paint left drawn. The rows are found from the template's layout: each push button starts
// a row (numbered in tab order), the entry boxes level with it to its right are the row's a box and
// b box from left to right, and the labels among them say how the row's formula reads. The labels
// elsewhere are the instructions, read from top to bottom. The band above the first control is the
// graph; the text drawn below the last control is the properties panel.
#include "user/accessible_model.h"

#include <algorithm>
#include <map>
#include <memory>

#include "gdi/drawn_text.h"
#include "gdi/rect.h"
#include "host/row_colours.h"
#include "text/cp1252.h"
#include "user/accessible_names.h"
#include "user/controls.h"
#include "user/drawn_lines.h"
#include "user/event_pump.h"
#include "user/window_tree.h"

namespace user::accessible {
namespace {

// Ids of the nodes that the paint makes, above any window's; a window's node has its handle's.
enum PaintNodeId : std::uint32_t {
  kGraphId = 0xFFFF0001,
  kNoticeId,
  kInstructionsId,
  kPropertiesId,
  kFirstLineId = 0xFFFF0100,
  kFirstRowId = 0xFFFF0200,
};

// A curve counts as drawn when the graph band holds at least this many pixels of its colour.
constexpr int kDrawnCurvePixels = 2;

struct Control {
  HWND window;
  const Window* record;
  RECT frame;  // frame coordinates
  std::string kind;
};

struct Row {
  const Control* button;
  std::vector<const Control*> boxes;   // left to right
  std::vector<const Control*> labels;  // left to right
};

// What the dialog's paint left drawn, read: the graph with the notice, and the panel below the
// controls. Read again only after the dialog was painted again (the record's version moved), since
// the graph's colours and the text outside the controls change only then.
struct PaintedNodes {
  bool known = false;
  std::uint64_t drawnVersion = 0;
  std::vector<Node> graph;
  std::vector<Node> panel;
};

struct Attached {
  Tree tree;  // as last read
  PaintedNodes painted;
};

std::map<HWND, Attached>& AttachedDialogs() {
  static std::map<HWND, Attached> dialogs;
  return dialogs;
}

std::uint32_t IdOf(HWND window) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)); }

std::string Utf8(const std::string& cp1252) { return text::Utf8FromCp1252(cp1252); }

std::string WindowText(HWND window) {
  const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  std::string bytes(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  const auto copied = SendMessageA(window, WM_GETTEXT, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
  bytes.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
  return bytes;
}

RECT FrameRectOf(const Window& window) {
  const POINT origin = FrameOrigin(window);
  return gdi::Offset(ClientRect(window), origin.x, origin.y);
}

bool Level(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

LONG CentreDistance(const RECT& a, const RECT& b) {
  const LONG distance = (a.top + a.bottom) - (b.top + b.bottom);
  return distance < 0 ? -distance : distance;
}

std::vector<Control> ShownControls(const Window& dialog) {
  std::vector<Control> controls;
  for (HWND child : dialog.children) {
    const Window* record = FindWindowRecord(child);
    if (!record || !record->controlClass || !(record->style & WS_VISIBLE)) continue;
    controls.push_back({child, record, FrameRectOf(*record), record->controlClass->name});
  }
  return controls;
}

// Each button and what lies level with it to its right, up to the next button on that line.
std::vector<Row> RowsOf(const std::vector<Control>& controls) {
  std::vector<Row> rows;
  for (const Control& control : controls) {
    if (control.kind == "BUTTON") rows.push_back({&control, {}, {}});
  }
  for (const Control& control : controls) {
    if (control.kind == "BUTTON") continue;
    // The nearest button to the left, and of the buttons in that column the one most level with it.
    Row* owner = nullptr;
    for (Row& row : rows) {
      const RECT& button = row.button->frame;
      if (!Level(button, control.frame) || button.left > control.frame.left) continue;
      const RECT* best = owner ? &owner->button->frame : nullptr;
      if (!best || best->left < button.left ||
          (best->left == button.left && CentreDistance(button, control.frame) < CentreDistance(*best, control.frame))) {
        owner = &row;
      }
    }
    if (!owner) continue;
    (control.kind == "EDIT" ? owner->boxes : owner->labels).push_back(&control);
  }
  auto byLeft = [](const Control* a, const Control* b) { return a->frame.left < b->frame.left; };
  for (Row& row : rows) {
    std::sort(row.boxes.begin(), row.boxes.end(), byLeft);
    std::sort(row.labels.begin(), row.labels.end(), byLeft);
  }
  return rows;
}

bool InSomeRow(const Control& control, const std::vector<Row>& rows) {
  return std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
    return std::find(row.labels.begin(), row.labels.end(), &control) != row.labels.end();
  });
}

// The formula that a row's labels and boxes show, read: "f(x)=" before the a box and "x-" before
// the b box read "f(x)=a^(x−b)".
std::string RowFormula(const Row& row) {
  std::string base;
  std::string exponent;
  for (const Control* label : row.labels) {
    const std::string text = Utf8(label->record->text);
    const bool beforeShift = row.boxes.size() >= 2 && label->frame.left >= row.boxes[0]->frame.left;
    (beforeShift ? exponent : base) += text;
  }
  if (row.boxes.size() < 2 || base.empty()) return {};
  std::string minus;
  for (char c : exponent) minus += c == '-' ? std::string("\u2212") : std::string(1, c);
  return base + "a^(" + minus + "b)";
}

Node BoxNode(const Control& box, std::uint32_t parent, int row, std::string name, std::string description) {
  Node node;
  node.id = IdOf(box.window);
  node.parent = parent;
  node.role = Role::EntryBox;
  node.row = row;
  node.name = std::move(name);
  node.description = std::move(description);
  const std::string bytes = WindowText(box.window);
  node.value = Utf8(bytes);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(box.window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Offsets in Windows-1252 bytes are offsets in characters.
  node.anchor = static_cast<int>(std::min<DWORD>(start, static_cast<DWORD>(bytes.size())));
  node.caret = static_cast<int>(std::min<DWORD>(end, static_cast<DWORD>(bytes.size())));
  node.bounds = box.frame;
  node.focusable = !(box.record->style & WS_DISABLED);
  node.editable = true;
  node.window = box.window;
  return node;
}

void AddRows(Tree& tree, const std::vector<Row>& rows) {
  int number = 0;
  for (const Row& row : rows) {
    ++number;
    Node group;
    group.id = kFirstRowId + static_cast<std::uint32_t>(number);
    group.role = Role::Row;
    group.row = number;
    group.name = RowName(number);
    group.description = RowFormula(row);
    group.bounds = row.button->frame;
    for (const Control* box : row.boxes) group.bounds = gdi::Union(group.bounds, box->frame);
    tree.nodes.push_back(group);

    Node button;
    button.id = IdOf(row.button->window);
    button.parent = group.id;
    button.role = Role::Button;
    button.row = number;
    button.name = RowButtonName(number);
    button.bounds = row.button->frame;
    button.focusable = !(row.button->record->style & WS_DISABLED);
    button.window = row.button->window;
    tree.nodes.push_back(button);
    for (std::size_t i = 0; i < row.boxes.size(); ++i) {
      tree.nodes.push_back(BoxNode(*row.boxes[i], group.id, number,
                                   i == 0 ? RowBaseBoxName(number) : RowShiftBoxName(number), group.description));
    }
  }
}

// The rows whose curve colour the band shows, as the graph's description says them.
std::string DrawnCurves(HWND dialog, const RECT& band) {
  const gdi::Surface frame = FrameOf(dialog);
  const auto colours = host::ShownRowColours();
  std::array<int, colours.size()> counts{};
  const RECT area = gdi::Intersection(band, RECT{0, 0, frame.width, frame.height});
  for (LONG y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* line = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    for (LONG x = area.left; x < area.right; ++x) {
      for (std::size_t i = 0; i < colours.size(); ++i) counts[i] += line[x] == colours[i].pixel;
    }
  }
  std::string drawn;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] < kDrawnCurvePixels) continue;
    if (!drawn.empty()) drawn += "; ";
    drawn += DrawnCurve(static_cast<int>(i) + 1);
  }
  return drawn;
}

// The graph, with the notice over it while drawn: the band's topmost line of more than one
// character is its title, and its other lines that hold a space (sentences, not the axes' numbers and letters) are the notice.
void AddGraph(std::vector<Node>& nodes, HWND dialog, const RECT& band, const std::vector<gdi::DrawnRun>& runs) {
  const std::vector<ReadLine> lines = ReadLines(runs, band);
  const ReadLine* title = nullptr;
  for (const ReadLine& line : lines) {
    if (CollapseSpaces(line.text).size() > 1 && (!title || line.bounds.top < title->bounds.top)) title = &line;
  }
  Node graph;
  graph.id = kGraphId;
  graph.parent = IdOf(dialog);
  graph.role = Role::Graph;
  graph.name = GraphName(title ? CollapseSpaces(title->text) : std::string());
  graph.description = GraphDescription(DrawnCurves(dialog, band));
  graph.bounds = band;
  nodes.push_back(graph);

  Node notice;
  for (const ReadLine& line : lines) {
    if (&line == title || CollapseSpaces(line.text).find(' ') == std::string::npos) continue;
    notice.value += (notice.value.empty() ? "" : " ") + CollapseSpaces(line.text);
    notice.bounds = gdi::Union(notice.bounds, line.bounds);
  }
  if (notice.value.empty()) return;
  notice.id = kNoticeId;
  notice.parent = graph.parent;
  notice.role = Role::Notice;
  notice.name = std::string(kNoticeName);
  nodes.push_back(notice);
}

void AddInstructions(Tree& tree, const std::vector<Control>& controls, const std::vector<Row>& rows) {
  std::vector<const Control*> labels;
  for (const Control& control : controls) {
    if (control.kind == "STATIC" && !InSomeRow(control, rows)) labels.push_back(&control);
  }
  if (labels.empty()) return;
  std::sort(labels.begin(), labels.end(), [](const Control* a, const Control* b) {
    return a->frame.top != b->frame.top ? a->frame.top < b->frame.top : a->frame.left < b->frame.left;
  });
  Node paragraph;
  paragraph.id = kInstructionsId;
  paragraph.parent = tree.nodes.front().id;
  paragraph.role = Role::Instructions;
  paragraph.name = std::string(kInstructionsName);
  std::string text;
  for (const Control* label : labels) {
    text += Utf8(label->record->text) + " ";
    paragraph.bounds = gdi::Union(paragraph.bounds, label->frame);
  }
  paragraph.value = CollapseSpaces(text);
  tree.nodes.push_back(paragraph);
}

void AddProperties(std::vector<Node>& nodes, HWND dialog, const RECT& below,
                   const std::vector<gdi::DrawnRun>& runs) {
  const std::vector<ReadLine> sentences = Sentences(ReadLines(runs, below));
  if (sentences.empty()) return;
  Node panel;
  panel.id = kPropertiesId;
  panel.parent = IdOf(dialog);
  panel.role = Role::Properties;
  panel.name = std::string(kPropertiesName);
  for (const ReadLine& sentence : sentences) {
    panel.value += (panel.value.empty() ? "" : " ") + sentence.text;
    panel.bounds = gdi::Union(panel.bounds, sentence.bounds);
  }
  nodes.push_back(panel);
  std::uint32_t id = kFirstLineId;
  for (const ReadLine& sentence : sentences) {
    Node line;
    line.id = id++;
    line.parent = kPropertiesId;
    line.role = Role::TextLine;
    line.value = sentence.text;
    line.bounds = sentence.bounds;
    nodes.push_back(line);
  }
}

// The tree as the dialog stands, without versions.
Tree Build(HWND dialog, const Window& record, PaintedNodes& painted) {
  Tree tree;
  Node root;
  root.id = IdOf(dialog);
  root.role = Role::Dialog;
  root.name = Utf8(record.text);
  root.description = std::string(kDialogDescription);
  root.bounds = RECT{0, 0, ClientWidth(record), ClientHeight(record)};
  root.window = dialog;
  tree.nodes.push_back(root);

  const std::vector<Control> controls = ShownControls(record);
  const std::vector<Row> rows = RowsOf(controls);
  RECT band = root.bounds;
  RECT below = root.bounds;
  if (!controls.empty()) {
    band.bottom = std::min_element(controls.begin(), controls.end(), [](const Control& a, const Control& b) {
                    return a.frame.top < b.frame.top;
                  })->frame.top;
    below.top = std::max_element(controls.begin(), controls.end(), [](const Control& a, const Control& b) {
                  return a.frame.bottom < b.frame.bottom;
                })->frame.bottom;
  }
  const gdi::DrawnText& drawn = *record.topLevel->drawnText;
  if (!painted.known || painted.drawnVersion != drawn.Version()) {
    painted = PaintedNodes{true, drawn.Version(), {}, {}};
    AddGraph(painted.graph, dialog, band, drawn.Runs());
    AddProperties(painted.panel, dialog, below, drawn.Runs());
  }
  tree.nodes.insert(tree.nodes.end(), painted.graph.begin(), painted.graph.end());
  AddInstructions(tree, controls, rows);
  AddRows(tree, rows);
  tree.nodes.insert(tree.nodes.end(), painted.panel.begin(), painted.panel.end());

  const HWND focus = GetFocus();
  for (Node& node : tree.nodes) {
    node.focused = node.window && node.window == focus && node.focusable;
    if (node.focused) tree.focused = node.id;
  }
  return tree;
}

bool SameNode(const Node& a, const Node& b) {
  return a.id == b.id && a.parent == b.parent && a.role == b.role && a.row == b.row && a.name == b.name &&
         a.description == b.description && a.value == b.value && gdi::Encloses(a.bounds, b.bounds) &&
         gdi::Encloses(b.bounds, a.bounds) && a.focusable == b.focusable && a.focused == b.focused &&
         a.editable == b.editable && a.caret == b.caret && a.anchor == b.anchor && a.window == b.window;
}

// Gives the fresh tree the versions: a node as it was keeps its own, a changed or new one gets the
// next version.
void Version(Tree& fresh, const Tree& old) {
  const std::uint64_t next = old.version + 1;
  bool changed = fresh.nodes.size() != old.nodes.size();
  bool layoutChanged = changed;
  for (std::size_t i = 0; i < fresh.nodes.size(); ++i) {
    Node& node = fresh.nodes[i];
    const Node* before = FindNode(old, node.id);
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

}  // namespace

bool Attach(HWND dialog) {
  Window* record = FindWindowRecord(dialog);
  if (!record || !record->topLevel) return false;
  if (record->topLevel->drawnText) return true;
  record->topLevel->drawnText = std::make_unique<gdi::DrawnText>();
  AttachedDialogs()[dialog] = Attached{};
  // Painted again at once so that the record knows the text already shown.
  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
  return true;
}

void Detach(HWND dialog) {
  AttachedDialogs().erase(dialog);
  if (Window* record = FindWindowRecord(dialog); record && record->topLevel) record->topLevel->drawnText.reset();
}

bool IsAttached(HWND dialog) { return AttachedDialogs().contains(dialog); }

const Tree& Read(HWND dialog) {
  static const Tree kEmpty;
  auto found = AttachedDialogs().find(dialog);
  if (found == AttachedDialogs().end()) return kEmpty;
  const Window* record = FindWindowRecord(dialog);
  if (!record || !record->topLevel || !record->topLevel->drawnText) {
    AttachedDialogs().erase(found);
    return kEmpty;
  }
  Attached& attached = found->second;
  Tree fresh = Build(dialog, *record, attached.painted);
  Version(fresh, attached.tree);
  attached.tree = std::move(fresh);
  return attached.tree;
}

std::vector<const Node*> ChangedSince(const Tree& tree, std::uint64_t seen) {
  std::vector<const Node*> changed;
  for (const Node& node : tree.nodes) {
    if (node.version > seen) changed.push_back(&node);
  }
  return changed;
}

const Node* FindNode(const Tree& tree, std::uint32_t id) {
  auto found = std::find_if(tree.nodes.begin(), tree.nodes.end(), [id](const Node& node) { return node.id == id; });
  return found == tree.nodes.end() ? nullptr : &*found;
}

}  // namespace user::accessible
