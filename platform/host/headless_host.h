// A host with no window, for tests: its events come from a script, the frames it is shown are kept
// (the last one and how many), its clipboard is a string, and it can be told to fail to open.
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
  bool Open(const std::string& titleUtf8, int width, int height, std::string& error) override;
  void Present(const gdi::Surface& frame) override;
  // Pops the next scripted event; false once the script is used up.
  bool WaitEvent(Event& event) override;
  std::string ClipboardTextUtf8() override { return clipboard_; }
  void SetClipboardTextUtf8(const std::string& textUtf8) override { clipboard_ = textUtf8; }
  void Close() override { open_ = false; }

  void Queue(const Event& event) { script_.push_back(event); }
  std::size_t QueuedEvents() const { return script_.size(); }
  // From now on Open fails and reports `reason`.
  void FailOpening(const std::string& reason) { openFailure_ = reason; }

  bool IsOpen() const { return open_; }
  const std::string& Title() const { return title_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int PresentedFrames() const { return presentedFrames_; }
  // The last presented frame as 0x00RRGGBB pixels, row after row; empty before the first Present.
  const std::vector<std::uint32_t>& LastFrame() const { return lastFrame_; }

 private:
  std::deque<Event> script_;
  std::string clipboard_;
  std::string openFailure_;
  bool open_ = false;
  std::string title_;
  int width_ = 0;
  int height_ = 0;
  int presentedFrames_ = 0;
  std::vector<std::uint32_t> lastFrame_;
};

// Installs a new headless host as the current host and returns it; it lives until replaced.
HeadlessHost& InstallHeadlessHost();

}  // namespace host
