// The headless host: a scripted event queue and a record of what was presented.
#include "host/headless/headless_host.h"

#include <algorithm>
#include <utility>

namespace host {

bool HeadlessHost::Open(const std::string& titleUtf8, int width, int height, std::string& error) {
  if (!openFailure_.empty()) {
    error = openFailure_;
    return false;
  }
  open_ = true;
  title_ = titleUtf8;
  width_ = width;
  height_ = height;
  return true;
}

void HeadlessHost::Present(const gdi::Surface& frame, std::span<const RECT> changed) {
  lastFrame_.resize(static_cast<std::size_t>(frame.width) * frame.height);
  lastChanged_.assign(changed.begin(), changed.end());
  // Only the changed rectangles, as a screen receives them: a rectangle the window half leaves out
  // wrongly shows here as a stale part of LastFrame.
  for (const RECT& rect : changed) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      const std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
      std::copy(row + rect.left, row + rect.right,
                lastFrame_.begin() + static_cast<std::ptrdiff_t>(y) * frame.width + rect.left);
    }
  }
  ++presentedFrames_;
}

bool HeadlessHost::WaitEvent(Event& event) {
  if (script_.empty()) {
    scriptRanOut_ = true;
    return false;
  }
  TakeNext(event);
  return true;
}

bool HeadlessHost::PollEvent(Event& event) {
  if (script_.empty() || !script_.front().withPrevious) return false;
  TakeNext(event);
  return true;
}

void HeadlessHost::TakeNext(Event& event) {
  event = std::move(script_.front().event);
  script_.pop_front();
}

HeadlessHost& InstallHeadlessHost() {
  auto created = std::make_unique<HeadlessHost>();
  HeadlessHost& installed = *created;
  InstallHost(std::move(created));
  return installed;
}

}  // namespace host
