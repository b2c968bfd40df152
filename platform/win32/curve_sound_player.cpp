// The graph band is the client area's rows above the topmost control, found as the other builds
// find it; its pixels come from a 32-bit top-down DIB copied from the dialog's client area, which is
// 0x00RRGGBB a pixel in memory, the layer's own surface format.
#include "win32/curve_sound_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/curve_sound.h"

namespace win32 {
namespace {

int BandHeight(HWND dialog, int clientHeight) {
  int height = clientHeight;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    height = std::min(height, std::max(0, static_cast<int>(rect.top)));
  }
  return height;
}

// The client area's rows [0, height) as the screen shows them.
std::vector<std::uint32_t> ClientPixels(HWND dialog, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(dialog);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib && bits) {
    HGDIOBJ kept = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    std::transform(source, source + pixels.size(), pixels.begin(), [](std::uint32_t p) { return p & 0xFFFFFFu; });
    SelectObject(memory, kept);
    DeleteObject(dib);
  }
  DeleteDC(memory);
  ReleaseDC(dialog, screen);
  return pixels;
}

void WriteCapture(const std::vector<float>& samples) {
  const char* path = std::getenv("GRAFEXP_CURVE_SOUND_CAPTURE");
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "ab")) {
    std::fwrite(samples.data(), sizeof(float), samples.size(), file);
    std::fclose(file);
  }
}

void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; i++) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A whole RIFF WAVE file in memory: 16-bit PCM, one channel, at the curves' rate.
std::vector<char> WaveOf(const std::vector<float>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> wave;
  wave.reserve(44 + dataBytes);
  wave.insert(wave.end(), {'R', 'I', 'F', 'F'});
  PutLittleEndian(wave, 36 + dataBytes, 4);
  wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittleEndian(wave, 16, 4);
  PutLittleEndian(wave, 1, 2);  // PCM
  PutLittleEndian(wave, 1, 2);  // one channel
  PutLittleEndian(wave, host::kCurveSoundRate, 4);
  PutLittleEndian(wave, host::kCurveSoundRate * 2, 4);
  PutLittleEndian(wave, 2, 2);
  PutLittleEndian(wave, 16, 2);
  wave.insert(wave.end(), {'d', 'a', 't', 'a'});
  PutLittleEndian(wave, dataBytes, 4);
  for (float sample : samples) {
    const long level = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    PutLittleEndian(wave, static_cast<std::uint32_t>(level) & 0xFFFF, 2);
  }
  return wave;
}

// The sound being played: the system reads it from here until it ends or the next one stops it.
std::vector<char> g_playing;

}  // namespace

void PlayCurveSound(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  const int width = client.right - client.left;
  const int height = BandHeight(dialog, client.bottom - client.top);
  if (width <= 0 || height <= 0) return;
  std::vector<std::uint32_t> pixels = ClientPixels(dialog, width, height);
  const gdi::Surface band{pixels.data(), width, height, width};
  const std::vector<float> samples = host::CurveSound(band);
  WriteCapture(samples);
  PlaySoundA(nullptr, nullptr, 0);
  g_playing = WaveOf(samples);
  PlaySoundA(g_playing.data(), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace win32
