#pragma once
#include <SDL.h>

#include <memory>
#include <mutex>

#include "platform/devices/speaker_synth.h"

namespace lap {

// The speaker on the sound device: the time line's segments go to the synthesiser, which the
// audio thread plays with small buffers. Without a sound device the machine runs silent.
class SdlAudio {
 public:
  explicit SdlAudio(int volumePercent);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  bool available() const { return device_ != 0; }
  void add(const ToneSegment& segment);
  void setVolume(int volumePercent);

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
  std::mutex mutex_;
};

}  // namespace lap
