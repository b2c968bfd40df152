// The dialog is opened with DialogBoxParamA, as WinMain opens it, but with a procedure that looks
// the slots and the drawing objects over after each paint of the program's own procedure. The slot
// table is program state that nothing resets, so each play starts by clearing it, as a new process
// starts with it clear; and so is the state of the keys, which outlives a dialog as the system's
// does, so each play starts with no key held, as a new session does.
#include "support_session/checked_play.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "app/main_dialog.h"
#include "app/slots.h"
#include "res/resource.h"
#include "support_session/paint_watch.h"
#include "support_session/session_host.h"
#include "user/input_state.h"

namespace session {
namespace {

struct Watch {
  bool counting = false;  // from the dialog's creation on
  HWND dialog = nullptr;
  storm::ObjectCounts baseline;
  std::string fault;
};
Watch g_watch;

void Note(const std::string& found, std::size_t step) {
  if (g_watch.fault.empty() && !found.empty()) g_watch.fault = "step " + std::to_string(step + 1) + ": " + found;
}

std::size_t g_step = 0;

INT_PTR CALLBACK WatchedMainDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = MainDlgProc(hwnd, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    g_watch.counting = true;
    g_watch.dialog = hwnd;
    g_watch.baseline = storm::CurrentObjectCounts();
  } else if (message == WM_PAINT && g_watch.counting) {
    Note(storm::CheckShownSlots(), g_step);
    Note(storm::CheckSlotTextsAgainst(hwnd), g_step);
    Note(storm::CheckObjectsAt(g_watch.baseline), g_step);
  }
  return result;
}

// A frame's fingerprint: this runs after every step of every input of the fuzzer, so it is the
// standard library's hash of the bytes, which is quick and not instrumented.
std::size_t Fingerprint(const Frame& frame) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size() * sizeof(frame[0])));
}

void LetGoOfEveryKey() {
  for (int key = 1; key < 256; ++key) {
    host::Event release;
    release.kind = host::EventKind::KeyUp;
    release.key = key;
    user::NoteKeyEvent(release);
  }
}

struct Play {
  std::string fault;
  std::vector<std::size_t> frames;  // the fingerprint of the frame after each step
};

Play PlayOnce(const std::vector<Action>& actions) {
  std::memset(g_slots, 0, sizeof g_slots);
  LetGoOfEveryKey();
  g_watch = Watch{};
  g_step = 0;
  Play play;
  const storm::ObjectCounts beforeTheDialog = storm::CurrentObjectCounts();
  PlaySession(
      actions,
      [&](std::size_t step, const Frame& frame) {
        play.frames.push_back(Fingerprint(frame));
        g_step = step + 1;
        if (g_watch.counting && IsWindow(g_watch.dialog)) Note(storm::CheckObjectsAt(g_watch.baseline), step);
      },
      [] { DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_MAIN), nullptr, WatchedMainDlgProc, 0); });
  Note(storm::CheckObjectsAt(beforeTheDialog).empty() ? "" : "after the dialog ended, " +
                                                                    storm::CheckObjectsAt(beforeTheDialog),
       actions.empty() ? 0 : actions.size() - 1);
  play.fault = g_watch.fault;
  g_watch.counting = false;
  return play;
}

}  // namespace

std::string CheckSession(const std::vector<Action>& actions) {
  const Play first = PlayOnce(actions);
  if (!first.fault.empty()) return first.fault;
  const Play again = PlayOnce(actions);
  if (!again.fault.empty()) return "played again, " + again.fault;
  for (std::size_t step = 0; step < first.frames.size() && step < again.frames.size(); ++step) {
    if (first.frames[step] != again.frames[step]) {
      return "step " + std::to_string(step + 1) + ": played again from the start, the session shows another frame";
    }
  }
  return {};
}

}  // namespace session
