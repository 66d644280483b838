#include "platform/sdl/sdl_audio.h"

#include <cstdio>

namespace lap {

SdlAudio::SdlAudio(int volumePercent) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "lapidora: no sound (%s)\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "lapidora: no sound (%s)\n", SDL_GetError());
    return;
  }
  synth_ = std::make_unique<SpeakerSynth>(have.freq);
  synth_->setVolume(volumePercent / 100.0);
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

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(audio->mutex_);
  audio->synth_->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace lap
