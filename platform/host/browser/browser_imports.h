// The calls that the page's script offers the module (the wasm import module "host"), and the
// record in which it hands over one event. The script (web/module.js: WIRE, WIRE_KIND) reads and writes these with the
// same layout, so the two change together.
#pragma once

#include <windows.h>

#include <cstdint>

namespace host::browser {

// What kind of event a WireEvent carries; the numbers are the script's.
enum class WireKind : std::int32_t {
  MouseDown = 1,
  MouseUp = 2,
  MouseMove = 3,
  KeyDown = 4,
  KeyUp = 5,
  Text = 6,
  Accessible = 7,  // assistive technology acts: `key` the action, `x` the node, `y` the anchor, `clicks` the caret
  Deactivated = 8,  // the page's keyboard left the dialog (a click beside it, another tab or window)
  Activated = 9,    // and came back
  Contrast = 10,    // the page's high-contrast request changed: kHighContrast in `flags`, `x` the text, `y` the fill
};

// Bits of WireEvent::flags.
constexpr std::int32_t kButtonDown = 1;
constexpr std::int32_t kRepeat = 2;
constexpr std::int32_t kShift = 4;
constexpr std::int32_t kControl = 8;
constexpr std::int32_t kAlt = 16;
constexpr std::int32_t kRightButton = 32;  // a press or release of the right button, not the left
constexpr std::int32_t kHighContrast = 64;  // of a Contrast event: the page asks for high contrast

// Longer typed text comes as several events, split between characters.
constexpr int kWireTextCapacity = 256;

struct WireEvent {
  WireKind kind;
  std::int32_t x;
  std::int32_t y;
  std::int32_t key;
  std::int32_t flags;
  std::int32_t clicks;      // of a press: 2 for the second press of a double click, 3 for a third, ...
  std::int32_t textLength;  // bytes of UTF-8 in `text`
  char text[kWireTextCapacity];
};
static_assert(sizeof(WireEvent) == 28 + kWireTextCapacity, "the script reads the fields at fixed offsets");
static_assert(sizeof(RECT) == 16, "the script reads a rectangle as four 32-bit numbers");

#define GRAFEXP_HOST_IMPORT(name) __attribute__((import_module("host"), import_name(name)))

extern "C" {
// Waits until the person does something and fills `event`. The module is unwound to the page here
// and resumed when an event comes (the build's Asyncify step names this import alone); the saved
// call stack goes into `unwindBuffer`, `unwindSize` bytes, which stays untouched meanwhile.
GRAFEXP_HOST_IMPORT("wait_event") void host_wait_event(WireEvent* event, void* unwindBuffer, int unwindSize);
// Shows the canvas for a client area of width x height pixels, titled with the UTF-8 title.
GRAFEXP_HOST_IMPORT("open") void host_open(const char* title, int titleLength, int width, int height);
// Copies the `changedCount` rectangles `changed` (left, top, right, bottom) of a frame of 0x00RRGGBB
// pixels (stride pixels a row) onto the canvas.
GRAFEXP_HOST_IMPORT("present")
void host_present(const std::uint32_t* pixels, int width, int height, int stride, const RECT* changed, int changedCount);
GRAFEXP_HOST_IMPORT("close") void host_close();
// Whether the page asks for high contrast now (1) or not (0); when it does, `pair` gets its text and
// fill colours as 0x00RRGGBB. Later changes come as Contrast events.
GRAFEXP_HOST_IMPORT("contrast") int host_contrast(std::uint32_t* pair);
// The clipboard's text as UTF-8: its length, then the bytes (at most `capacity`). Reading the system
// clipboard may take the page a while (the browser may ask the person first): the module is then
// unwound here as at host_wait_event, into the same buffer, and resumed with the length (the build's
// Asyncify step names this import too; the page does so only for a paste chosen from a box's menu,
// whose way down is instrumented).
GRAFEXP_HOST_IMPORT("clipboard_length") int host_clipboard_length(void* unwindBuffer, int unwindSize);
// Whether the clipboard may hold text (the page cannot know before it reads it).
GRAFEXP_HOST_IMPORT("clipboard_may_have_text") int host_clipboard_may_have_text();
GRAFEXP_HOST_IMPORT("clipboard_read") void host_clipboard_read(char* buffer, int capacity);
GRAFEXP_HOST_IMPORT("clipboard_write") void host_clipboard_write(const char* text, int length);
// Whether the focus is in an entry box, which needs the page's text input (and, on a tablet or a
// phone, the on-screen keyboard), and where the box lies in the frame.
GRAFEXP_HOST_IMPORT("text_input") void host_text_input(int wanted, int left, int top, int right, int bottom);
// Plays `count` samples (one channel, from -1 to 1, `sampleRate` a second) at once, in place of any
// sound still playing; the page copies them before it returns.
GRAFEXP_HOST_IMPORT("play_sound") void host_play_sound(const float* samples, int count, int sampleRate);
// What changed in the dialog's accessible tree since the last call: `length` bytes of UTF-8 JSON
// (see platform/main/browser/browser_accessible.cpp).
GRAFEXP_HOST_IMPORT("accessible_tree") void host_accessible_tree(const char* json, int length);
}

#undef GRAFEXP_HOST_IMPORT

}  // namespace host::browser
