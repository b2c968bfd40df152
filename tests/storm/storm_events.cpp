// The pupil's actions as host events. Each action is planned whole (a click is a move, a press and
// a release) and handed out one step at a time; the choice of action and of every coordinate and
// byte comes from the one seeded generator, so nothing else influences the stream.
#include "storm/storm_events.h"

#include <cstdio>
#include <iterator>
#include <string_view>

#include "support_dialog/host_events.h"

namespace storm {
namespace {

Step Plain(host::Event event) { return Step{std::move(event), false, {}}; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

const char* KindName(host::EventKind kind) {
  switch (kind) {
    case host::EventKind::MouseDown: return "MouseDown";
    case host::EventKind::MouseUp: return "MouseUp";
    case host::EventKind::MouseMove: return "MouseMove";
    case host::EventKind::KeyDown: return "KeyDown";
    case host::EventKind::KeyUp: return "KeyUp";
    case host::EventKind::Text: return "Text";
    case host::EventKind::CloseRequested: return "CloseRequested";
    case host::EventKind::Exposed: return "Exposed";
    case host::EventKind::Minimized: return "Minimized";
    case host::EventKind::Restored: return "Restored";
    case host::EventKind::Quit: return "Quit";
    case host::EventKind::Accessible: return "Accessible";
    case host::EventKind::Deactivated: return "Deactivated";
    case host::EventKind::Activated: return "Activated";
    case host::EventKind::Contrast: return "Contrast";
  }
  return "?";
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

}  // namespace

EventStream::EventStream(std::uint32_t seed, Targets targets) : random_(seed), targets_(std::move(targets)) {}

Step EventStream::Next() {
  while (planned_.empty()) Plan();
  Step step = std::move(planned_.back());
  planned_.pop_back();
  return step;
}

int EventStream::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

bool EventStream::Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

// Chooses the next action. The weights lean on what a pupil does most (typing entries, clicking the
// buttons, moving between boxes) but leave room for everything else.
void EventStream::Plan() {
  const int roll = Between(0, 99);
  if (minimized_ && Chance(0.5)) {
    PlanWindowChange();
  } else if (roll < 15) {
    PlanClickIn(targets_.buttons[static_cast<std::size_t>(Between(0, static_cast<int>(targets_.buttons.size()) - 1))]);
  } else if (roll < 25) {
    PlanClickIn(targets_.edits[static_cast<std::size_t>(Between(0, static_cast<int>(targets_.edits.size()) - 1))]);
  } else if (roll < 33) {
    PlanMouseAnywhere();
  } else if (roll < 48) {
    planned_.push_back(Plain(hostevents::Text(EntryText(12))));
  } else if (roll < 52) {
    planned_.push_back(Plain(hostevents::Text(AnyText(12))));
  } else if (roll < 54) {
    planned_.push_back(Plain(hostevents::Text(AnyBytes(12))));
  } else if (roll < 59) {
    PlanPaste();
  } else if (roll < 61) {
    PlanKey(Chance(0.5) ? 'C' : 'X', false, true);
  } else if (roll < 67) {
    PlanKey(VK_TAB, Chance(0.4), false);
  } else if (roll < 71) {
    PlanKey(VK_RETURN, false, false);
  } else if (roll < 75) {
    PlanKey(VK_SPACE, false, false);
  } else if (roll < 83) {
    static const int kMotions[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END};
    PlanKey(kMotions[Between(0, 5)], Chance(0.4), false);
  } else if (roll < 91) {
    PlanKey(Chance(0.5) ? VK_BACK : VK_DELETE, false, false);
  } else if (roll < 94) {
    // Select the whole text by hand and delete it, as a pupil starting over does.
    PlanKey(VK_DELETE, false, false);
    PlanKey(VK_END, true, false);
    PlanKey(VK_HOME, false, false);
  } else if (roll < 97) {
    PlanWindowChange();
  } else {
    // A stray key, alone, with any modifiers: everything but the two ways of closing the dialog.
    int key = Between(1, 254);
    if (key == VK_ESCAPE || key == VK_F4) key = VK_INSERT;
    const host::EventKind kind = Chance(0.5) ? host::EventKind::KeyDown : host::EventKind::KeyUp;
    host::Event event = hostevents::Key(kind, key, {.shift = Chance(0.3), .control = Chance(0.3)});
    event.alt = Chance(0.2);
    event.repeat = Chance(0.2);
    planned_.push_back(Plain(event));
  }
}

void EventStream::PlanClickIn(const RECT& area) {
  const int x = Between(area.left, area.right - 1);
  const int y = Between(area.top, area.bottom - 1);
  // A click that slips off before the release now and then: the release lands somewhere near.
  const bool slips = Chance(0.1);
  const int releaseX = slips ? x + Between(-20, 20) : x;
  const int releaseY = slips ? y + Between(-20, 20) : y;
  planned_.push_back(Plain(hostevents::Mouse(host::EventKind::MouseUp, releaseX, releaseY, false)));
  if (slips) planned_.push_back(Plain(hostevents::Mouse(host::EventKind::MouseMove, releaseX, releaseY, true)));
  planned_.push_back(Plain(hostevents::Mouse(host::EventKind::MouseDown, x, y, true)));
  planned_.push_back(Plain(hostevents::Mouse(host::EventKind::MouseMove, x, y, false)));
}

// Pushed in reverse: the modifiers go down first and come up last.
void EventStream::PlanKey(int virtualKey, bool shift, bool control) {
  if (shift) planned_.push_back(Plain(hostevents::Key(host::EventKind::KeyUp, VK_SHIFT, {.control = control})));
  if (control) planned_.push_back(Plain(hostevents::Key(host::EventKind::KeyUp, VK_CONTROL)));
  planned_.push_back(Plain(hostevents::Key(host::EventKind::KeyUp, virtualKey, {.shift = shift, .control = control})));
  host::Event press = hostevents::Key(host::EventKind::KeyDown, virtualKey, {.shift = shift, .control = control});
  if (Chance(0.1)) {
    press.repeat = true;  // the key held long enough to repeat, after its first press
    planned_.push_back(Plain(press));
    press.repeat = false;
  }
  planned_.push_back(Plain(press));
  if (control) planned_.push_back(Plain(hostevents::Key(host::EventKind::KeyDown, VK_CONTROL, {.control = true})));
  if (shift) {
    planned_.push_back(Plain(hostevents::Key(host::EventKind::KeyDown, VK_SHIFT, {.shift = true, .control = control})));
  }
}

// Something else put on the clipboard (an entry, a sentence, a binary mess), then Ctrl+V. The
// clipboard changes as the first key of the paste goes down.
void EventStream::PlanPaste() {
  PlanKey('V', false, true);
  const int kind = Between(0, 2);
  const std::size_t length = Chance(0.05) ? 600 : (Chance(0.3) ? 80 : 12);
  Step& first = planned_.back();
  first.setsClipboard = true;
  first.clipboardUtf8 = kind == 0 ? EntryText(length) : kind == 1 ? AnyText(length) : AnyBytes(length);
}

void EventStream::PlanMouseAnywhere() {
  const int x = Between(targets_.client.left - 30, targets_.client.right + 30);
  const int y = Between(targets_.client.top - 30, targets_.client.bottom + 30);
  static const host::EventKind kKinds[] = {host::EventKind::MouseDown, host::EventKind::MouseUp,
                                           host::EventKind::MouseMove};
  const host::EventKind kind = kKinds[Between(0, 2)];
  host::Event event = hostevents::Mouse(kind, x, y, kind == host::EventKind::MouseDown || Chance(0.3));
  // Now and then the right button, which opens an entry box's menu, or a double click.
  if (kind != host::EventKind::MouseMove && Chance(0.3)) event.button = host::MouseButton::Right;
  if (kind == host::EventKind::MouseDown && Chance(0.2)) event.clicks = 2;
  planned_.push_back(Plain(event));
}

void EventStream::PlanWindowChange() {
  if (!minimized_ && Chance(0.6)) {
    minimized_ = true;
    planned_.push_back(Plain(hostevents::Plain(host::EventKind::Minimized)));
    return;
  }
  if (minimized_) {
    minimized_ = false;
    planned_.push_back(Plain(hostevents::Plain(host::EventKind::Restored)));
    return;
  }
  planned_.push_back(Plain(hostevents::Plain(host::EventKind::Exposed)));
}

// What a pupil types into a number box: mostly the entry alphabet, now and then a blank, a plus, a
// letter or an accented letter.
std::string EventStream::EntryText(std::size_t maxLength) {
  static const std::string_view kCommon = "0123456789.,-/";
  static const std::string_view kRare[] = {" ", "+", "e", "x", "\xC3\xA1", "\xC3\xB3"};
  std::string text;
  const int length = Between(1, static_cast<int>(maxLength));
  for (int i = 0; i < length; ++i) {
    if (Chance(0.9)) {
      text += kCommon[static_cast<std::size_t>(Between(0, static_cast<int>(kCommon.size()) - 1))];
    } else {
      text += kRare[Between(0, static_cast<int>(std::size(kRare)) - 1)];
    }
  }
  return text;
}

// Well-formed UTF-8 from every corner of Unicode: ASCII, Latin-1, other alphabets, ideographs and
// emoji, the characters that Windows-1252 has above 127 and those it lacks.
std::string EventStream::AnyText(std::size_t maxLength) {
  static const char32_t kRanges[][2] = {{0x20, 0x7E},     {0xA0, 0xFF},       {0x100, 0x7FF},
                                        {0x2013, 0x20AC}, {0x4E00, 0x9FFF},   {0x1F600, 0x1F64F}};
  std::string text;
  const int length = Between(1, static_cast<int>(maxLength));
  for (int i = 0; i < length; ++i) {
    const auto& range = kRanges[Between(0, static_cast<int>(std::size(kRanges)) - 1)];
    AppendUtf8(text, static_cast<char32_t>(Between(static_cast<int>(range[0]), static_cast<int>(range[1]))));
  }
  return text;
}

// Any bytes at all: broken UTF-8, control characters, zero bytes.
std::string EventStream::AnyBytes(std::size_t maxLength) {
  std::string bytes;
  const int length = Between(1, static_cast<int>(maxLength));
  for (int i = 0; i < length; ++i) bytes += static_cast<char>(Between(0, 255));
  return bytes;
}

std::string Describe(const Step& step) {
  const host::Event& event = step.event;
  std::string line = step.setsClipboard ? "clipboard <- \"" + Escaped(step.clipboardUtf8) + "\", then " : "";
  line += KindName(event.kind);
  char detail[96];
  switch (event.kind) {
    case host::EventKind::MouseDown:
    case host::EventKind::MouseUp:
    case host::EventKind::MouseMove:
      std::snprintf(detail, sizeof detail, " (%d, %d)%s%s%s", event.x, event.y,
                    event.button == host::MouseButton::Right ? " right button" : "",
                    event.clicks % 2 == 0 ? " double" : "", event.buttonDown ? " button held" : "");
      line += detail;
      break;
    case host::EventKind::KeyDown:
    case host::EventKind::KeyUp:
      std::snprintf(detail, sizeof detail, " key 0x%02X%s%s%s%s", event.key, event.shift ? " +shift" : "",
                    event.control ? " +control" : "", event.alt ? " +alt" : "", event.repeat ? " repeat" : "");
      line += detail;
      break;
    case host::EventKind::Text:
      line += " \"" + Escaped(event.text) + "\"";
      break;
    default:
      break;
  }
  return line;
}

}  // namespace storm
