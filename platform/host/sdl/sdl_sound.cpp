// The device is opened for each sound at the sound's own rate, one channel of 32-bit floats, and fed
// from SDL's audio thread. The feed goes on with a quarter of a second of silence after the last
// sample, so that the sound system has played that sample out before the device closes; then it
// posts an event, on which the playing thread closes the device (SDL forbids closing it from the
// feed itself). Where there is no sound device, nothing plays and nothing is said: ALSA's library,
// which SDL's ALSA driver uses, would write eight lines to stderr at each attempt, and a stderr that
// no one reads would in the end stop the program in the middle of a write.
#include "host/sdl/sdl_sound.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Where SDL's audio has loaded ALSA's library, its messages go nowhere. Where SDL plays through
// another sound system and has not loaded it, it is not loaded here either.
void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using SetHandler = decltype(&snd_lib_error_set_handler);
  if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    setHandler(IgnoreAlsaMessage);
  }
  dlclose(alsa);
}

}  // namespace

void SdlSound::Play(std::span<const float> samples, int sampleRate) {
  Stop();
  if (samples.empty()) return;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    QuietenAlsa();
  }
  if (endedEvent_ == 0) endedEvent_ = SDL_RegisterEvents(1);
  if (endedEvent_ == static_cast<Uint32>(-1)) return;
  samples_.assign(samples.begin(), samples.end());
  samples_.resize(samples.size() + static_cast<std::size_t>(sampleRate) / 4, 0.0F);
  next_ = 0;
  endAnnounced_ = false;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = Feed;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

bool SdlSound::TakesEvent(const SDL_Event& event) {
  if (endedEvent_ == 0 || event.type != endedEvent_) return false;
  // A sound started after this news was posted is not the one that ended.
  if (endAnnounced_) Stop();
  return true;
}

void SdlSound::Stop() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SDLCALL SdlSound::Feed(void* player, Uint8* stream, int length) {
  SdlSound& sound = *static_cast<SdlSound*>(player);
  const std::size_t wanted = static_cast<std::size_t>(length) / sizeof(float);
  const std::size_t given = std::min(wanted, sound.samples_.size() - sound.next_);
  std::memcpy(stream, sound.samples_.data() + sound.next_, given * sizeof(float));
  std::memset(stream + given * sizeof(float), 0, static_cast<std::size_t>(length) - given * sizeof(float));
  sound.next_ += given;
  if (sound.next_ == sound.samples_.size() && !sound.endAnnounced_.exchange(true)) {
    SDL_Event ended{};
    ended.type = sound.endedEvent_;
    SDL_PushEvent(&ended);
  }
}

}  // namespace host
