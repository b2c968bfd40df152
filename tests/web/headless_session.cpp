// Runs the program, as its main does, on a headless host with the session on standard input (the
// session language of tests/support_session/session_language.h), and writes the frame that the
// host was shown last to FRAME-FILE: width x height 0x00RRGGBB pixels, row after row, 4
// little-endian bytes each. With STEP-FILE it also writes there, one line a step, the FNV-1a hash
// of the frame after that step (8 hex digits), and a last line "ended N" when the program ended
// by itself at step N (counted from 1). When the session is used up the host has no more events,
// and the dialog is cancelled as it would be at the end of any session.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "support_session/session_host.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s FRAME-FILE [STEP-FILE] < SESSION\n", argv[0]);
    return 2;
  }
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::string error;
  const std::vector<session::Action> actions = session::ParseSession(text, error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 2;
  }
  std::string stepLines;
  int result = 1;
  session::SessionHost& host = session::PlaySession(
      session::TranslateSession(actions),
      [&](std::size_t, const session::Frame& frame) {
        char line[16];
        std::snprintf(line, sizeof line, "%08x\n", session::FrameHash(frame));
        stepLines += line;
      },
      [&] {
        char emptyCommandLine[] = "";
        result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
      });
  if (argc == 3) {
    if (host.EndedByItself()) stepLines += "ended " + std::to_string(host.StepsReached()) + "\n";
    std::ofstream(argv[2], std::ios::binary) << stepLines;
  }
  std::ofstream out(argv[1], std::ios::binary);
  for (const std::uint32_t pixel : host.LastFrame()) {
    const char bytes[4] = {static_cast<char>(pixel), static_cast<char>(pixel >> 8), static_cast<char>(pixel >> 16),
                           static_cast<char>(pixel >> 24)};
    out.write(bytes, sizeof bytes);
  }
  return result == 0 && out ? 0 : 1;
}
