#include "platform/devices/speaker_synth.h"

#include <algorithm>
#include <cmath>

namespace lap {

namespace {
constexpr double kHighPassHz = 120;
constexpr double kLowPassHz = 4300;
constexpr double kRampSeconds = 0.001;
constexpr double kLevel = 0.6;
}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate) : sampleRate_(sampleRate) {
  const double dt = 1.0 / sampleRate;
  const double highRc = 1.0 / (2 * M_PI * kHighPassHz);
  const double lowRc = 1.0 / (2 * M_PI * kLowPassHz);
  highPassFactor_ = highRc / (highRc + dt);
  lowPassFactor_ = dt / (lowRc + dt);
  rampStep_ = 1.0 / (kRampSeconds * sampleRate);
}

void SpeakerSynth::setVolume(double volume) { volume_ = std::clamp(volume, 0.0, 1.0); }

void SpeakerSynth::add(const ToneSegment& segment) {
  if (segment.seconds <= 0) return;
  // After a quiet spell the time line is taken up where this segment starts: it sounds at once.
  if (!following_) {
    clock_ = segment.startSeconds;
    following_ = true;
  }
  segments_.push_back(segment);
}

// The frequency at the synthesiser's clock (0: silence), segments that have passed dropped.
int SpeakerSynth::currentFrequency() {
  while (!segments_.empty() && segments_.front().endSeconds() <= clock_) segments_.pop_front();
  if (segments_.empty()) {
    following_ = false;
    return 0;
  }
  return segments_.front().startSeconds <= clock_ ? segments_.front().frequencyHz : 0;
}

void SpeakerSynth::render(float* out, int frames) {
  // A silent speaker whose filters have settled costs nothing.
  if (segments_.empty() && gain_ == 0 && std::fabs(lowPass2_) < 1e-7 && std::fabs(highPassOut_) < 1e-7) {
    std::fill(out, out + frames, 0.0f);
    return;
  }
  const double step = 1.0 / sampleRate_;
  for (int i = 0; i < frames; ++i) {
    const int frequency = currentFrequency();
    if (following_) clock_ += step;
    const bool sounding = frequency > 0 && frequency < sampleRate_ / 2;
    gain_ = sounding ? std::min(1.0, gain_ + rampStep_) : std::max(0.0, gain_ - rampStep_);
    double wave = 0;
    if (gain_ > 0) {
      const double increment = sounding ? static_cast<double>(frequency) / sampleRate_ : 0;
      wave = phase_ < 0.5 ? 1.0 : -1.0;
      if (increment > 0) {
        // PolyBLEP: smooths the two jumps of the square wave so it carries no aliasing hiss.
        auto blep = [increment](double t) {
          if (t < increment) {
            t /= increment;
            return t + t - t * t - 1.0;
          }
          if (t > 1.0 - increment) {
            t = (t - 1.0) / increment;
            return t * t + t + t + 1.0;
          }
          return 0.0;
        };
        wave += blep(phase_);
        wave -= blep(std::fmod(phase_ + 0.5, 1.0));
        phase_ += increment;
        if (phase_ >= 1.0) phase_ -= 1.0;
      }
    }
    const double input = wave * gain_;
    highPassOut_ = highPassFactor_ * (highPassOut_ + input - highPassIn_);
    highPassIn_ = input;
    lowPass1_ += lowPassFactor_ * (highPassOut_ - lowPass1_);
    lowPass2_ += lowPassFactor_ * (lowPass1_ - lowPass2_);
    out[i] = static_cast<float>(lowPass2_ * volume_ * kLevel);
  }
}

}  // namespace lap
