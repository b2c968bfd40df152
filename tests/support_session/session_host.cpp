// Steps are begun lazily, when the program first waits after the previous one, so that the
// clipboard a step sets is in place exactly when its first event arrives.
#include "support_session/session_host.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/dialog_meaning.h"
#include "text/cp1252.h"
#include "user/accessible_model.h"
#include "user/window_tree.h"

namespace session {

std::uint32_t FrameHash(const Frame& frame) {
  std::uint32_t hash = 2166136261u;
  for (const std::uint32_t pixel : frame) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (pixel >> shift) & 0xFFu;
      hash *= 16777619u;
    }
  }
  return hash;
}

namespace {

// Whether the focus is in a control that asks for typed characters, as the page's host tells the
// page to put its text input over it.
bool EntryBoxHasTheFocus() {
  const HWND focus = GetFocus();
  return focus && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
}

bool IsScreenReaders(const Action& action) {
  return action.kind >= ActionKind::AccessibleFocus && action.kind <= ActionKind::AccessibleSelect;
}

bool HasScreenReaderActions(const std::vector<Action>& actions) {
  return std::any_of(actions.begin(), actions.end(), IsScreenReaders);
}

long Area(const RECT& box) { return static_cast<long>(box.right - box.left) * (box.bottom - box.top); }

// Whether a screen reader's selection in `box` would select what is selected already: the page
// hears of a selection only when the text input's changes, whichever way it runs.
bool SelectsWhatIsSelected(const user::accessible::Node& box, const Action& action) {
  const int length = static_cast<int>(text::Cp1252FromUtf8(box.value).size());
  const int anchor = std::clamp(action.x, 0, length);
  const int caret = std::clamp(action.y, 0, length);
  return std::min(anchor, caret) == std::min(box.anchor, box.caret) &&
         std::max(anchor, caret) == std::max(box.anchor, box.caret);
}

// The node that a screen reader's action aims at: for a selection, the focused box if it changes
// its selection; else the smallest control drawn around the action's point (the first in reading
// order of equal ones, as boxes of two rows overlap by a few pixels). 0 for none.
std::uint32_t AimedNode(const user::accessible::Tree& tree, const Action& action) {
  if (action.kind == ActionKind::AccessibleSelect) {
    const user::accessible::Node* box = user::accessible::FindNode(tree, tree.focused);
    return box && box->editable && !SelectsWhatIsSelected(*box, action) ? box->id : 0;
  }
  const user::accessible::Node* aimed = nullptr;
  for (const user::accessible::Node& node : tree.nodes) {
    const RECT& box = node.bounds;
    const bool holds = action.x >= box.left && action.x < box.right && action.y >= box.top && action.y < box.bottom;
    if (node.focusable && holds && (!aimed || Area(box) < Area(aimed->bounds))) aimed = &node;
  }
  return aimed ? aimed->id : 0;
}

}  // namespace

SessionHost::SessionHost(std::vector<Action> actions, StepDone stepDone)
    : actions_(std::move(actions)), stepDone_(std::move(stepDone)), screenReader_(HasScreenReaderActions(actions_)) {}

bool SessionHost::Open(const std::string& titleUtf8, int width, int height, std::string& error) {
  return shown_.Open(titleUtf8, width, height, error);
}

void SessionHost::Present(const gdi::Surface& frame, std::span<const RECT> changed) { shown_.Present(frame, changed); }

void SessionHost::AimScreenReader(const Action& action) {
  if (!IsScreenReaders(action) || !IsWindow(readDialog_) || !user::accessible::IsAttached(readDialog_)) return;
  const user::accessible::Tree& tree = user::accessible::Rebuild(readDialog_);
  const std::uint32_t node = AimedNode(tree, action);
  translator_.SetScreenReaderAim(node, node != 0 && node == tree.focused);
}

bool SessionHost::WaitEvent(host::Event& event) {
  // A screen reader reads the dialog from its first wait, as the page's host does for the page.
  if (screenReader_ && !readDialog_) {
    readDialog_ = user::ActiveTopLevel();
    user::accessible::Attach(readDialog_);
  }
  while (step_ < actions_.size()) {
    if (!stepBegun_) {
      stepBegun_ = true;
      translator_.SetTextInput(EntryBoxHasTheFocus());
      AimScreenReader(actions_[step_]);
      current_ = translator_.Translate(actions_[step_]);
      if (current_.clipboardUtf8) clipboard_ = *current_.clipboardUtf8;
    }
    NativeStep& step = current_;
    if (event_ < step.events.size()) {
      event = std::move(step.events[event_++]);
      return true;
    }
    stepDone_(step_, shown_.LastFrame());
    ++step_;
    event_ = 0;
    stepBegun_ = false;
  }
  ranOut_ = true;
  return false;
}

void SessionHost::Finish() {
  reached_ = ranOut_ ? actions_.size() : step_ + 1;
  for (; step_ < actions_.size(); ++step_) stepDone_(step_, shown_.LastFrame());
  // The model of a dialog that has gone is let go, or each session played would leave one behind.
  if (readDialog_) user::accessible::Detach(readDialog_);
}

SessionHost& PlaySession(std::vector<Action> actions, SessionHost::StepDone stepDone,
                         const std::function<void()>& program) {
  auto created = std::make_unique<SessionHost>(std::move(actions), std::move(stepDone));
  SessionHost& installed = *created;
  host::InstallHost(std::move(created));
  // The program's dialog is read, and its curves played, by what it declares it means, as in the program.
  user::accessible::UseDialogMeaning(g_dialogMeaning);
  program();
  installed.Finish();
  return installed;
}

}  // namespace session
