// Runs the program, as its main does, on a headless host with the session on standard input (the
// session language of tests/support_session/session_language.h), and writes the frame that the
// host was shown last to FRAME-FILE: width x height 0x00RRGGBB pixels, row after row, 4
// little-endian bytes each. With STEP-FILE it also writes there, one line a step, the FNV-1a hash
// of the frame after that step (8 hex digits), and a last line "ended N" when the program ended
// by itself at step N (counted from 1). With --sound SOUND-FILE it writes there the last sound the
// host was asked to play, its samples as 32-bit little-endian floats. When the session is used up
// the host has no more events, and the dialog is cancelled as it would be at the end of any session.
// With --high-contrast FOREGROUND BACKGROUND (colours as RRGGBB in hex) the program draws its
// high-contrast picture in that pair from its first frame, as it does where the system asks.
#include <windows.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "gdi/high_contrast.h"
#include "support_session/session_host.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

// The files named on the command line; false if it names them wrongly.
struct OutputFiles {
  const char* frame = nullptr;
  const char* steps = nullptr;
  const char* sound = nullptr;
  std::optional<gdi::ContrastPair> highContrast;
};

std::optional<std::uint32_t> HexColour(const char* text) {
  const std::string_view hex(text);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size() || value > 0xFFFFFF) return std::nullopt;
  return value;
}

bool ReadArguments(int argc, char** argv, OutputFiles& files) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--sound") {
      if (++i == argc || files.sound) return false;
      files.sound = argv[i];
    } else if (std::string_view(argv[i]) == "--high-contrast") {
      if (i + 2 >= argc || files.highContrast) return false;
      const std::optional<std::uint32_t> foreground = HexColour(argv[++i]);
      const std::optional<std::uint32_t> background = HexColour(argv[++i]);
      if (!foreground || !background) return false;
      files.highContrast = gdi::ContrastPair{*foreground, *background};
    } else if (!files.frame) {
      files.frame = argv[i];
    } else if (!files.steps) {
      files.steps = argv[i];
    } else {
      return false;
    }
  }
  return files.frame != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  OutputFiles files;
  if (!ReadArguments(argc, argv, files)) {
    std::fprintf(stderr, "usage: %s FRAME-FILE [STEP-FILE] [--sound SOUND-FILE] [--high-contrast RRGGBB RRGGBB] < SESSION\n",
                 argv[0]);
    return 2;
  }
  if (files.highContrast) gdi::SetHighContrast(&*files.highContrast);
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
      actions,
      [&](std::size_t, const session::Frame& frame) {
        char line[16];
        std::snprintf(line, sizeof line, "%08x\n", session::FrameHash(frame));
        stepLines += line;
      },
      [&] {
        char emptyCommandLine[] = "";
        result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
      });
  if (files.steps) {
    if (host.EndedByItself()) stepLines += "ended " + std::to_string(host.StepsReached()) + "\n";
    std::ofstream(files.steps, std::ios::binary) << stepLines;
  }
  std::ofstream out(files.frame, std::ios::binary);
  for (const std::uint32_t pixel : host.LastFrame()) {
    const char bytes[4] = {static_cast<char>(pixel), static_cast<char>(pixel >> 8), static_cast<char>(pixel >> 16),
                           static_cast<char>(pixel >> 24)};
    out.write(bytes, sizeof bytes);
  }
  if (files.sound) {
    std::ofstream sound(files.sound, std::ios::binary);
    static_assert(std::endian::native == std::endian::little, "the samples are written as the machine holds them");
    sound.write(reinterpret_cast<const char*>(host.LastSound().data()),
                static_cast<std::streamsize>(host.LastSound().size() * sizeof(float)));
    if (!sound) return 1;
  }
  return result == 0 && out ? 0 : 1;
}
