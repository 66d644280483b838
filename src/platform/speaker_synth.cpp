/*
 * Renders queued tones as float samples. Each tone's length is counted in samples, and the gain
 * ramps toward 1 while a tone sounds and toward 0 otherwise. A PolyBLEP square wave goes through
 * one high-pass and two low-pass one-pole filters, then is scaled by the volume and a fixed level.
 */
#include "platform/speaker_synth.h"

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
  // One-pole RC factors with dt the sample period: the high-pass keeps highRc/(highRc+dt) of its
  // state, the low-pass moves dt/(lowRc+dt) toward its input; at 44100 Hz a full ramp takes about
  // 44 samples.
  const double highRc = 1.0 / (2 * M_PI * kHighPassHz);
  const double lowRc = 1.0 / (2 * M_PI * kLowPassHz);
  highPassFactor_ = highRc / (highRc + dt);
  lowPassFactor_ = dt / (lowRc + dt);
  rampStep_ = 1.0 / (kRampSeconds * sampleRate);
}

void SpeakerSynth::setVolume(double volume) { volume_ = std::clamp(volume, 0.0, 1.0); }

void SpeakerSynth::add(int frequencyHz, double seconds) {
  if (seconds <= 0) return;
  tones_.push_back({frequencyHz, seconds * sampleRate_});
}

void SpeakerSynth::render(float* out, int frames) {
  // A silent speaker whose filters have settled costs nothing.
  if (tones_.empty() && gain_ == 0 && std::fabs(lowPass2_) < 1e-7 && std::fabs(highPassOut_) < 1e-7) {
    std::fill(out, out + frames, 0.0f);
    return;
  }
  for (int i = 0; i < frames; ++i) {
    int frequency = 0;
    // Fractional lengths stay exact: a finished tone's overshoot is taken off the next. Example:
    // 10.3 samples sound for 11 frames, leaving -0.7 for the following tone.
    while (!tones_.empty() && tones_.front().samples <= 0) {
      const double carry = tones_.front().samples;
      tones_.pop_front();
      if (!tones_.empty()) tones_.front().samples += carry;
    }
    if (!tones_.empty()) {
      frequency = tones_.front().frequencyHz;
      tones_.front().samples -= 1;
    }
    // Frequency 0 and any at or above half the sample rate are rests.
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
