// Runs the program, as its main does, on the headless host with the events of a session read from
// standard input, and writes the frame that the host was shown last to a file: width x height
// 0x00RRGGBB pixels, row after row, 4 little-endian bytes each; given a second file, writes there
// the last sound the host was asked to play, its samples as 32-bit little-endian floats. When the
// events are used up the host has no more, and the dialog is cancelled as it would be at the end of
// any session.
//
// One event a line, in client pixels and virtual-key codes:
//   move X Y | move-held X Y | down X Y [CLICKS] | up X Y | right-down X Y | right-up X Y |
//   keydown VK [shift] [control] | keyup VK ... |
//   text UTF-8... | clipboard UTF-8... (what the system clipboard holds when the session starts) |
//   deactivate | activate (the keyboard goes to another window and comes back)
#include <windows.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host/headless_host.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

host::Event MouseEvent(host::EventKind kind, std::istringstream& fields, bool buttonDown,
                       host::MouseButton button = host::MouseButton::Left) {
  host::Event event;
  event.kind = kind;
  fields >> event.x >> event.y;
  event.buttonDown = buttonDown;
  event.button = button;
  // A press may name its click count (2 for the second press of a double click).
  if (kind == host::EventKind::MouseDown && !(fields >> event.clicks)) {
    event.clicks = 1;
    fields.clear();
  }
  return event;
}

// Queues the line's events; false for a line that is not one.
bool QueueLine(const std::string& line, host::HeadlessHost& host) {
  std::istringstream fields(line);
  std::string word;
  fields >> word;
  if (word == "move" || word == "move-held") {
    host.Queue(MouseEvent(host::EventKind::MouseMove, fields, word == "move-held"));
  } else if (word == "down") {
    host.Queue(MouseEvent(host::EventKind::MouseDown, fields, true));
  } else if (word == "up") {
    host.Queue(MouseEvent(host::EventKind::MouseUp, fields, false));
  } else if (word == "right-down" || word == "right-up") {
    const bool down = word == "right-down";
    host.Queue(MouseEvent(down ? host::EventKind::MouseDown : host::EventKind::MouseUp, fields, false,
                          host::MouseButton::Right));
  } else if (word == "keydown" || word == "keyup") {
    host::Event event;
    event.kind = word == "keydown" ? host::EventKind::KeyDown : host::EventKind::KeyUp;
    fields >> event.key;
    for (std::string modifier; fields >> modifier;) {
      event.shift |= modifier == "shift";
      event.control |= modifier == "control";
    }
    host.Queue(event);
  } else if (word == "deactivate" || word == "activate") {
    host::Event event;
    event.kind = word == "deactivate" ? host::EventKind::Deactivated : host::EventKind::Activated;
    host.Queue(event);
  } else if (word == "clipboard") {
    host.SetClipboardTextUtf8(line.size() > 10 ? line.substr(10) : "");
  } else if (word == "text" && line.size() > 5) {
    host::Event event;
    event.kind = host::EventKind::Text;
    event.text = line.substr(5);
    host.Queue(event);
  } else {
    return word.empty();
  }
  return !fields.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s FRAME-FILE [SOUND-FILE] < EVENTS\n", argv[0]);
    return 2;
  }
  host::HeadlessHost& host = host::InstallHeadlessHost();
  for (std::string line; std::getline(std::cin, line);) {
    if (!QueueLine(line, host)) {
      std::fprintf(stderr, "%s: not an event: %s\n", argv[0], line.c_str());
      return 2;
    }
  }
  char emptyCommandLine[] = "";
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
  std::ofstream out(argv[1], std::ios::binary);
  for (std::uint32_t pixel : host.LastFrame()) {
    const char bytes[4] = {static_cast<char>(pixel), static_cast<char>(pixel >> 8), static_cast<char>(pixel >> 16),
                           static_cast<char>(pixel >> 24)};
    out.write(bytes, sizeof bytes);
  }
  if (argc == 3) {
    std::ofstream sound(argv[2], std::ios::binary);
    static_assert(std::endian::native == std::endian::little, "the samples are written as the machine holds them");
    sound.write(reinterpret_cast<const char*>(host.LastSound().data()),
                static_cast<std::streamsize>(host.LastSound().size() * sizeof(float)));
    if (!sound) return 1;
  }
  return result == 0 && out ? 0 : 1;
}
