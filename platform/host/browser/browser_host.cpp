// The browser host. Waiting for an event is the one call that leaves the module: the page's script
// unwinds the module there, returns to the browser, and resumes it with the next event, so the
// page never blocks. Everything else is a plain call into the script.
#include "host/browser/browser_host.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "gdi/high_contrast.h"
#include "host/browser/browser_imports.h"

namespace host {
namespace {

using browser::WireEvent;
using browser::WireKind;

Event FromWire(const WireEvent& wire) {
  Event event;
  switch (wire.kind) {
    case WireKind::MouseDown: event.kind = EventKind::MouseDown; break;
    case WireKind::MouseUp: event.kind = EventKind::MouseUp; break;
    case WireKind::MouseMove: event.kind = EventKind::MouseMove; break;
    case WireKind::KeyDown: event.kind = EventKind::KeyDown; break;
    case WireKind::KeyUp: event.kind = EventKind::KeyUp; break;
    case WireKind::Text: event.kind = EventKind::Text; break;
    case WireKind::Accessible: event.kind = EventKind::Accessible; break;
    case WireKind::Deactivated: event.kind = EventKind::Deactivated; break;
    case WireKind::Activated: event.kind = EventKind::Activated; break;
    case WireKind::Contrast: event.kind = EventKind::Contrast; break;
  }
  event.x = wire.x;
  event.y = wire.y;
  event.key = wire.key;
  event.buttonDown = (wire.flags & browser::kButtonDown) != 0;
  event.button = (wire.flags & browser::kRightButton) != 0 ? MouseButton::Right : MouseButton::Left;
  event.clicks = wire.clicks > 1 ? wire.clicks : 1;
  event.repeat = (wire.flags & browser::kRepeat) != 0;
  event.shift = (wire.flags & browser::kShift) != 0;
  event.control = (wire.flags & browser::kControl) != 0;
  event.alt = (wire.flags & browser::kAlt) != 0;
  if (wire.kind == WireKind::Contrast) {
    event.highContrast = (wire.flags & browser::kHighContrast) != 0;
    event.contrast = {static_cast<std::uint32_t>(wire.x) & 0xFFFFFFu, static_cast<std::uint32_t>(wire.y) & 0xFFFFFFu};
  }
  if (wire.kind == WireKind::Accessible) {
    event.action = static_cast<AccessibleAction>(wire.key);
    event.node = static_cast<std::uint32_t>(wire.x);
    event.anchor = wire.y;
    event.caret = wire.clicks;
  }
  const bool carriesText = wire.kind == WireKind::Text || wire.kind == WireKind::Accessible;
  if (carriesText && wire.textLength > 0 && wire.textLength <= browser::kWireTextCapacity) {
    event.text.assign(wire.text, static_cast<std::size_t>(wire.textLength));
  }
  return event;
}

// Tells the page whether an entry box has the focus, and where it lies in the frame.
void ShowTextInput(const std::optional<RECT>& box) {
  const RECT shown = box.value_or(RECT{});
  browser::host_text_input(box ? 1 : 0, shown.left, shown.top, shown.right, shown.bottom);
}

bool IsKnownKind(const WireEvent& wire) {
  if (wire.kind == WireKind::Accessible) {
    return wire.key >= static_cast<int>(AccessibleAction::Focus) && wire.key <= static_cast<int>(AccessibleAction::Select);
  }
  return wire.kind >= WireKind::MouseDown && wire.kind <= WireKind::Contrast;
}

class BrowserHost final : public Host {
 public:
  BrowserHost(std::function<std::optional<RECT>()> entryBox, std::function<void()> beforeWait)
      : entryBox_(std::move(entryBox)), beforeWait_(std::move(beforeWait)) {}

  // The first frame is drawn as the page asks already, high contrast or not.
  bool Open(const std::string& titleUtf8, int width, int height, std::string&) override {
    std::uint32_t pair[2] = {};
    const bool highContrast = browser::host_contrast(pair) != 0;
    const gdi::ContrastPair asked{pair[0] & 0xFFFFFFu, pair[1] & 0xFFFFFFu};
    gdi::SetHighContrast(highContrast ? &asked : nullptr);
    browser::host_open(titleUtf8.data(), static_cast<int>(titleUtf8.size()), width, height);
    open_ = true;
    return true;
  }

  // The page copies only the changed rectangles onto its canvas.
  void Present(const gdi::Surface& frame, std::span<const RECT> changed) override {
    if (open_) {
      browser::host_present(frame.pixels, frame.width, frame.height, frame.stride, changed.data(),
                            static_cast<int>(changed.size()));
    }
  }

  bool WaitEvent(Event& event) override {
    if (!open_) return false;
    if (beforeWait_) beforeWait_();
    ShowTextInput(entryBox_ ? entryBox_() : std::nullopt);
    // Events of a kind this module does not know (a newer page) are passed over.
    do {
      wire_ = WireEvent{};
      browser::host_wait_event(&wire_, unwindBuffer_, sizeof unwindBuffer_);
    } while (!IsKnownKind(wire_));
    event = FromWire(wire_);
    return true;
  }

  // The page hands the module its events only at the wait, so none is ever found waiting here and
  // the module paints after each one; the canvas shows the paints of one turn of the browser's
  // loop together anyway.
  bool PollEvent(Event&) override { return false; }

  std::string ClipboardTextUtf8() override {
    std::string text(static_cast<std::size_t>(browser::host_clipboard_length(unwindBuffer_, sizeof unwindBuffer_)), '\0');
    browser::host_clipboard_read(text.data(), static_cast<int>(text.size()));
    return text;
  }

  bool ClipboardMayHaveText() override { return browser::host_clipboard_may_have_text() != 0; }

  void SetClipboardTextUtf8(const std::string& textUtf8) override {
    browser::host_clipboard_write(textUtf8.data(), static_cast<int>(textUtf8.size()));
  }

  void PlaySound(std::span<const float> samples, int sampleRate) override {
    browser::host_play_sound(samples.data(), static_cast<int>(samples.size()), sampleRate);
  }

  void Close() override {
    if (!open_) return;
    open_ = false;
    ShowTextInput(std::nullopt);
    browser::host_close();
  }

 private:
  std::function<std::optional<RECT>()> entryBox_;
  std::function<void()> beforeWait_;
  bool open_ = false;
  WireEvent wire_{};
  // The few frames from _start down to this call, kept while the page waits: 16 KB is ample even
  // for a modal loop nested in a control's window procedure.
  alignas(8) unsigned char unwindBuffer_[16 * 1024] = {};
};

}  // namespace

std::unique_ptr<Host> CreateBrowserHost(std::function<std::optional<RECT>()> entryBox,
                                        std::function<void()> beforeWait) {
  return std::make_unique<BrowserHost>(std::move(entryBox), std::move(beforeWait));
}

}  // namespace host
