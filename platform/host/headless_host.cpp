// The headless host: a scripted event queue and a record of what was presented.
#include "host/headless_host.h"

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
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      lastFrame_[static_cast<std::size_t>(y) * frame.width + x] = frame.pixels[y * frame.stride + x];
    }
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
