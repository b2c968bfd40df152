// The graph band is the one the accessible model reads, found in the dialog as it stands, and the
// rows' colours those the program declares, so that the first row's curve sounds first, as in the
// other builds.
#include "win32/curve_sound_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/dialog_meaning.h"
#include "gdi/rect.h"
#include "user/curve_sound.h"
#include "user/shown_meaning.h"
#include "win32/client_pixels.h"
#include "win32/exe_tree.h"

namespace win32 {
namespace {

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
  ClientPixels client = ReadClientPixels(dialog);
  const gdi::Surface frame = client.Surface();
  const RECT band = gdi::Intersection(user::accessible::GraphBand(SnapshotOfDialog(dialog)), gdi::BoundsOf(frame));
  if (gdi::IsEmpty(band)) return;
  const gdi::Surface pixels{frame.pixels + static_cast<std::ptrdiff_t>(band.top) * frame.stride + band.left,
                            static_cast<int>(band.right - band.left), static_cast<int>(band.bottom - band.top),
                            frame.stride};
  std::vector<std::uint32_t> rowPixels;
  const DialogMeaning& shown = user::InShownColours(g_dialogMeaning);
  for (int i = 0; i < shown.rowCount; ++i) rowPixels.push_back(gdi::PixelFromColor(shown.colors[i]));
  const std::vector<float> samples = host::CurveSound(pixels, rowPixels);
  WriteCapture(samples);
  PlaySoundA(nullptr, nullptr, 0);
  g_playing = WaveOf(samples);
  PlaySoundA(g_playing.data(), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace win32
