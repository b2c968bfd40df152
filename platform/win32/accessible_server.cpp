// COM is started on the dialog's thread only when a client first asks for an object, so that a
// pupil who uses no assistive technology runs the program as before. The events of a paint are
// worked out only while a client has asked for an object or a WinEvent hook listens for them.
#include "win32/accessible_server.h"

#include <oleacc.h>

#include <string>

#include "win32/control_accessible.h"
#include "win32/drawn_text_record.h"
#include "win32/exe_tree.h"
#include "win32/node_accessible.h"

namespace win32 {
namespace {

using user::accessible::Node;
using user::accessible::Role;
using user::accessible::Tree;

bool g_clientAsked = false;

// What the last events said, so that a paint that changes nothing says nothing.
struct Announced {
  std::string panel;
  std::string graphName;
  std::string graphDescription;
  std::uint64_t layoutVersion = 0;
};
Announced g_announced;

bool StartCom() {
  static const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return SUCCEEDED(started) || started == RPC_E_CHANGED_MODE;
}

LRESULT Answer(IAccessible* object, WPARAM wParam) {
  if (!object) return 0;
  const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, object);
  object->Release();
  return answer > 0 ? answer : 0;
}

const Node* NodeOfRole(const Tree& tree, Role role) {
  for (const Node& node : tree.nodes) {
    if (node.role == role) return &node;
  }
  return nullptr;
}

bool SomeoneListens() {
  return g_clientAsked || IsWinEventHookInstalled(EVENT_SYSTEM_ALERT) ||
         IsWinEventHookInstalled(EVENT_OBJECT_LIVEREGIONCHANGED);
}

void Raise(DWORD event, HWND dialog, const Node* node) {
  const long child = node ? ChildIdOf(dialog, node->id) : CHILDID_SELF;
  NotifyWinEvent(event, dialog, OBJID_CLIENT, child);
}

// The first client's first question: the frame as it stands is kept, which until then nobody needed.
void FirstClientAsks(HWND dialog) {
  if (g_clientAsked) return;
  g_clientAsked = true;
  KeepFrame(dialog);
  MarkTreeStale();
}

}  // namespace

LRESULT AnswerDialogObject(HWND dialog, WPARAM wParam) {
  if (!StartCom()) return 0;
  FirstClientAsks(dialog);
  return Answer(CreateNodeAccessible(dialog, CurrentTree(dialog).nodes.front().id), wParam);
}

LRESULT AnswerControlObject(HWND control, WPARAM wParam) {
  if (!StartCom()) return 0;
  FirstClientAsks(GetParent(control));
  return Answer(CreateControlAccessible(control), wParam);
}

void DialogPainted(HWND dialog) {
  MarkTreeStale();
  if (!SomeoneListens()) return;
  KeepFrame(dialog);
  const Tree& tree = CurrentTree(dialog);
  Announced now;
  now.layoutVersion = tree.layoutVersion;
  const Node* notice = NodeOfRole(tree, Role::Notice);
  const Node* panel = NodeOfRole(tree, Role::Properties);
  const Node* graph = NodeOfRole(tree, Role::Graph);
  if (panel) now.panel = panel->value;
  if (graph) now.graphName = graph->name, now.graphDescription = graph->description;
  if (now.layoutVersion != g_announced.layoutVersion) Raise(EVENT_OBJECT_REORDER, dialog, nullptr);
  if (graph && now.graphName != g_announced.graphName) Raise(EVENT_OBJECT_NAMECHANGE, dialog, graph);
  if (graph && now.graphDescription != g_announced.graphDescription) Raise(EVENT_OBJECT_DESCRIPTIONCHANGE, dialog, graph);
  // The notice is drawn by the paint that refuses an entry: each such paint is one announcement,
  // and a later paint that leaves it standing without drawing it again is none.
  if (notice && LastPaintDrewTextIn(notice->bounds)) Raise(EVENT_SYSTEM_ALERT, dialog, notice);
  if (panel && now.panel != g_announced.panel) Raise(EVENT_OBJECT_LIVEREGIONCHANGED, dialog, panel);
  g_announced = now;
}

void DialogClosing(HWND dialog) {
  ForgetTree(dialog);
  g_announced = {};
}

}  // namespace win32
