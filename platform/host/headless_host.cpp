// The headless host: a scripted event queue and a record of what was presented.
#include "host/headless_host.h"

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

void HeadlessHost::Present(const gdi::Surface& frame) {
  lastFrame_.resize(static_cast<std::size_t>(frame.width) * frame.height);
  // A row at a time: the frame is copied on every paint, so this copy is part of what a paint costs.
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    std::copy(row, row + frame.width, lastFrame_.begin() + static_cast<std::ptrdiff_t>(y) * frame.width);
  }
  ++presentedFrames_;
}

bool HeadlessHost::WaitEvent(Event& event) {
  if (script_.empty()) return false;
  event = std::move(script_.front());
  script_.pop_front();
  return true;
}

HeadlessHost& InstallHeadlessHost() {
  auto created = std::make_unique<HeadlessHost>();
  HeadlessHost& installed = *created;
  InstallHost(std::move(created));
  return installed;
}

}  // namespace host
