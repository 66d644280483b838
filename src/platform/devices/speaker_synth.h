#pragma once
#include <deque>

#include "platform/machine/tone_queue.h"

namespace lap {

// A PC-speaker-like voice fed with the speaker's time line, as an emulator's speaker model is:
// segments stamped with their start on the machine's clock, each a tone or silence. It plays
// them at their times, so a gap in the time line is silence and tones joined in it join without
// one; after a quiet spell it starts the next segment at once. The sound is a band-limited square
// wave shaped like a small speaker (a high-pass near 120 Hz and a low-pass near 4.3 kHz); edges
// of notes ramp over a millisecond, so nothing clicks.
class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sampleRate);
  void setVolume(double volume);  // 0 to 1
  void add(const ToneSegment& segment);
  void render(float* out, int frames);
  // Nothing is left to sound (the filters may still settle).
  bool idle() const { return segments_.empty(); }

 private:
  int currentFrequency();
  int sampleRate_;
  double volume_ = 0.5;
  std::deque<ToneSegment> segments_;
  // The machine time of the next sample, and whether the synthesiser follows the time line now.
  double clock_ = 0;
  bool following_ = false;
  double phase_ = 0;
  double gain_ = 0;
  double highPassIn_ = 0, highPassOut_ = 0;
  double lowPass1_ = 0, lowPass2_ = 0;
  double highPassFactor_, lowPassFactor_, rampStep_;
};

}  // namespace lap
