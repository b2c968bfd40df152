// Steps are begun lazily, when the program first waits after the previous one, so that the
// clipboard a step sets is in place exactly when its first event arrives.
#include "support_session/session_host.h"

#include <windows.h>

#include <memory>
#include <utility>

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

}  // namespace

SessionHost::SessionHost(std::vector<Action> actions, StepDone stepDone)
    : actions_(std::move(actions)), stepDone_(std::move(stepDone)) {}

bool SessionHost::Open(const std::string& titleUtf8, int width, int height, std::string& error) {
  return shown_.Open(titleUtf8, width, height, error);
}

void SessionHost::Present(const gdi::Surface& frame, std::span<const RECT> changed) { shown_.Present(frame, changed); }

bool SessionHost::WaitEvent(host::Event& event) {
  while (step_ < actions_.size()) {
    if (!stepBegun_) {
      stepBegun_ = true;
      translator_.SetTextInput(EntryBoxHasTheFocus());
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
}

SessionHost& PlaySession(std::vector<Action> actions, SessionHost::StepDone stepDone,
                         const std::function<void()>& program) {
  auto created = std::make_unique<SessionHost>(std::move(actions), std::move(stepDone));
  SessionHost& installed = *created;
  host::InstallHost(std::move(created));
  program();
  installed.Finish();
  return installed;
}

}  // namespace session
