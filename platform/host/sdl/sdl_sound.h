// Sound through SDL's audio: nothing of it is started until the first sound is played, and the
// audio device is open only while a sound plays, so a program that never plays one pays nothing and
// one that has finished playing leaves the sound system idle.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace host {

class SdlSound {
 public:
  SdlSound() = default;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  ~SdlSound() { Stop(); }

  // Plays `samples` (one channel, from -1 to 1) from the start, in place of what is playing. When
  // there is no sound device, nothing plays.
  void Play(std::span<const float> samples, int sampleRate);
  // Whether `event` is this player's own news that a sound has played to its end; it then closes
  // the device. Called by the thread that plays, with each event it takes.
  bool TakesEvent(const SDL_Event& event);
  // Ends what is playing and closes the device.
  void Stop();

 private:
  static void SDLCALL Feed(void* player, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  Uint32 endedEvent_ = 0;
  // Filled on the playing thread while the device is closed or locked; read by SDL's audio thread.
  std::vector<float> samples_;
  std::size_t next_ = 0;
  std::atomic<bool> endAnnounced_ = false;
};

}  // namespace host
