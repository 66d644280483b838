/*
 * Plays the synthesiser on an SDL audio device. The constructor opens a 48 kHz mono float device.
 * The game thread passes segments and volume to the synthesiser under a mutex that the audio
 * thread's fill also takes.
 */
#include "platform/sdl/sdl_audio.h"

#include <cstdio>

#include "platform/sdl/library_noise.h"

namespace lap {

SdlAudio::SdlAudio(int volumePercent) {
  SDL_AudioSpec have{};
  device_ = withoutLibraryNoise([this, &have] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_AudioDeviceID{0};
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // Without a device the audio subsystem goes, and with it the library's search for devices.
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
  });
  // Without a device synth_ stays null: add and setVolume check device_, and fill is never called.
  if (device_ == 0) {
    std::fprintf(stderr, "lapidora: no sound device: playing silently\n");
    return;
  }
  synth_ = std::make_unique<SpeakerSynth>(have.freq);
  synth_->setVolume(volumePercent / 100.0);
  // The device opens paused and starts only now, once synth_ exists for fill.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::add(const ToneSegment& segment) {
  if (device_ == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  synth_->add(segment);
}

void SdlAudio::setVolume(int volumePercent) {
  if (device_ == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  synth_->setVolume(volumePercent / 100.0);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(audio->mutex_);
  // Mono, so each float is one sample: 2048 bytes ask for 512.
  audio->synth_->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace lap
