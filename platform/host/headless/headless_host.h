// A host with no window, for tests: its events come from a script, what it is shown is kept as a
// screen would keep it (each present writes only its changed rectangles over the last picture), with
// how many presents there were and what the last one changed; its clipboard is a string, the last
// sound it was asked to play is kept, and it can be told to fail to open.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

class HeadlessHost final : public Host {
 public:
  HeadlessHost() { lastChanged_.reserve(kKeptRectangles); }

  bool Open(const std::string& titleUtf8, int width, int height, std::string& error) override;
  void Present(const gdi::Surface& frame, std::span<const RECT> changed) override;
  // Pops the next scripted event; false once the script is used up.
  bool WaitEvent(Event& event) override;
  // Pops the next scripted event only if it was queued together with the one before it.
  bool PollEvent(Event& event) override;
  std::string ClipboardTextUtf8() override { return clipboard_; }
  void SetClipboardTextUtf8(const std::string& textUtf8) override { clipboard_ = textUtf8; }
  void PlaySound(std::span<const float> samples, int sampleRate) override {
    lastSound_.assign(samples.begin(), samples.end());
    lastSoundRate_ = sampleRate;
    ++soundsPlayed_;
  }
  void Close() override { open_ = false; }

  // An event that comes when the program has painted and waits: each one is painted after it.
  void Queue(const Event& event) { script_.push_back({event, false}); }
  // An event that comes together with the one queued before it (a click's release with its press,
  // keys typed fast): the program finds it waiting when it has delivered that one.
  void QueueTogether(const Event& event) { script_.push_back({event, true}); }
  std::size_t QueuedEvents() const { return script_.size(); }
  // Whether WaitEvent was called after the script was used up. The modal loop then cancels its
  // dialog by itself, so a test of a key or a click that ends the dialog checks this is false:
  // the dialog ended on what the script did, not for want of events.
  bool ScriptRanOut() const { return scriptRanOut_; }
  // From now on Open fails and reports `reason`.
  void FailOpening(const std::string& reason) { openFailure_ = reason; }

  bool IsOpen() const { return open_; }
  const std::string& Title() const { return title_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int PresentedFrames() const { return presentedFrames_; }
  // What the presents built up, as 0x00RRGGBB pixels, row after row; empty before the first Present.
  const std::vector<std::uint32_t>& LastFrame() const { return lastFrame_; }
  // The rectangles that the last Present named as changed.
  const std::vector<RECT>& LastChanged() const { return lastChanged_; }
  // The samples of the last PlaySound, their rate, and how many sounds were played.
  const std::vector<float>& LastSound() const { return lastSound_; }
  int LastSoundRate() const { return lastSoundRate_; }
  int SoundsPlayed() const { return soundsPlayed_; }

 private:
  // Room for the rectangles of a present kept from the start, so that recording them allocates
  // nothing while a benchmark or a test counts allocations.
  static constexpr std::size_t kKeptRectangles = 64;

  struct Scripted {
    Event event;
    bool withPrevious;
  };
  // Moves the script's first event into `event`; the script holds one.
  void TakeNext(Event& event);

  std::deque<Scripted> script_;
  bool scriptRanOut_ = false;
  std::string clipboard_;
  std::string openFailure_;
  bool open_ = false;
  std::string title_;
  int width_ = 0;
  int height_ = 0;
  int presentedFrames_ = 0;
  std::vector<std::uint32_t> lastFrame_;
  std::vector<RECT> lastChanged_;
  std::vector<float> lastSound_;
  int lastSoundRate_ = 0;
  int soundsPlayed_ = 0;
};

// Installs a new headless host as the current host and returns it; it lives until replaced.
HeadlessHost& InstallHeadlessHost();

}  // namespace host
