// A host without a screen that plays a session's steps to the program and tells, after each step,
// what the program then shows. It hands out one event at a time and never finds one waiting (as
// the page's host does), so the program paints after every event; a step is done when the program
// asks for the first event of the next one, or when the program has ended. Each step's action is
// made the host's input as the step begins, when the host knows whether an entry box has the focus
// (its text input, which an input method's composition needs). A session with a screen reader's
// actions has the dialog's accessible model read from the first wait, and each such action finds
// its node as its step begins; one that aims at no control, or a selection of what is selected
// already, gives the program nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "support_session/native_session.h"

namespace session {

// Pixels 0x00RRGGBB, row after row.
using Frame = std::vector<std::uint32_t>;

// FNV-1a over the frame's bytes as the page and web_headless_session write them (each pixel as
// four little-endian bytes): the page computes the same number from its canvas.
std::uint32_t FrameHash(const Frame& frame);

class SessionHost final : public host::Host {
 public:
  // `stepDone(index, frame)` is called once for every step, in order, with the frame shown after it;
  // the steps after the program ended get the last frame.
  using StepDone = std::function<void(std::size_t, const Frame&)>;

  SessionHost(std::vector<Action> actions, StepDone stepDone);

  bool Open(const std::string& titleUtf8, int width, int height, std::string& error) override;
  void Present(const gdi::Surface& frame, std::span<const RECT> changed) override;
  bool WaitEvent(host::Event& event) override;
  bool PollEvent(host::Event&) override { return false; }
  std::string ClipboardTextUtf8() override { return clipboard_; }
  void SetClipboardTextUtf8(const std::string& textUtf8) override { clipboard_ = textUtf8; }
  void PlaySound(std::span<const float> samples, int sampleRate) override { shown_.PlaySound(samples, sampleRate); }
  void Close() override { shown_.Close(); }

  // Reports the steps that the program did not reach, once it has ended.
  void Finish();
  // Whether the program ended before the session did (Escape, the close box), and after how many
  // steps: the one that ended it is the last of them.
  bool EndedByItself() const { return !ranOut_; }
  std::size_t StepsReached() const { return reached_; }
  const Frame& LastFrame() const { return shown_.LastFrame(); }
  const std::vector<float>& LastSound() const { return shown_.LastSound(); }
  int Width() const { return shown_.Width(); }
  int Height() const { return shown_.Height(); }

 private:
  void AimScreenReader(const Action& action);

  host::HeadlessHost shown_;  // keeps what was presented, as a screen would
  std::vector<Action> actions_;
  NativeTranslator translator_;
  NativeStep current_;  // the input of the step under way
  StepDone stepDone_;
  bool screenReader_;
  HWND readDialog_ = nullptr;  // the dialog whose accessible model is read
  std::size_t step_ = 0;
  std::size_t event_ = 0;
  bool stepBegun_ = false;
  bool ranOut_ = false;
  std::size_t reached_ = 0;
  std::string clipboard_;
};

// Installs a SessionHost for `actions` as the current host, runs `program` (the program's entry, or
// a dialog of a test's own) on it, and reports the steps it did not reach. Returns the host, which
// stays installed until another host is.
SessionHost& PlaySession(std::vector<Action> actions, SessionHost::StepDone stepDone,
                         const std::function<void()>& program);

}  // namespace session
