#pragma once
#include <deque>

namespace lap {

// A PC-speaker-like voice: a band-limited square wave that follows a list of tones, shaped like a
// small speaker (a high-pass near 120 Hz and a low-pass near 4.3 kHz). Edges of notes ramp over
// a millisecond, so nothing clicks; consecutive tones join without a gap.
class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sampleRate);
  void setVolume(double volume);  // 0 to 1
  void add(int frequencyHz, double seconds);
  void render(float* out, int frames);
  bool idle() const { return tones_.empty(); }

 private:
  struct Tone {
    int frequencyHz;
    double samples;
  };
  int sampleRate_;
  double volume_ = 0.5;
  std::deque<Tone> tones_;
  double phase_ = 0;
  double gain_ = 0;
  double highPassIn_ = 0, highPassOut_ = 0;
  double lowPass1_ = 0, lowPass2_ = 0;
  double highPassFactor_, lowPassFactor_, rampStep_;
};

}  // namespace lap
