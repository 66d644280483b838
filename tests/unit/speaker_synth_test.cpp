#include "platform/devices/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lap {
namespace {

constexpr int kRate = 48000;

// The speaker's sound for the given segments, from the first one's start, for that many seconds.
std::vector<float> sound(const std::vector<ToneSegment>& segments, double seconds) {
  SpeakerSynth synth(kRate);
  synth.setVolume(1);
  for (const ToneSegment& segment : segments) synth.add(segment);
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  synth.render(samples.data(), static_cast<int>(samples.size()));
  return samples;
}

// The pitch of a stretch of sound, by counting its zero crossings.
double pitchHz(const std::vector<float>& samples, double from, double to) {
  int crossings = 0;
  const size_t first = static_cast<size_t>(from * kRate), last = static_cast<size_t>(to * kRate);
  for (size_t i = first + 1; i < last; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings / 2.0 / (to - from);
}

float loudest(const std::vector<float>& samples, double from, double to) {
  float peak = 0;
  for (size_t i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

TEST(SpeakerSynth, SoundsEachToneAtItsPitch) {
  for (const int frequency : {200, 440, 1000, 3000}) {
    const auto samples = sound({{10.0, frequency, 0.5}}, 0.5);
    EXPECT_NEAR(pitchHz(samples, 0.05, 0.45), frequency, frequency * 0.01) << frequency;
  }
}

TEST(SpeakerSynth, PlaysTheTimeLineAsStamped) {
  // 440 Hz, a rest, 880 Hz, then (after a gap in the time line) 440 Hz again.
  const auto samples = sound({{5.0, 440, 0.2}, {5.2, 0, 0.1}, {5.3, 880, 0.2}, {5.7, 440, 0.2}}, 0.9);
  EXPECT_NEAR(pitchHz(samples, 0.02, 0.18), 440, 5);
  EXPECT_LT(loudest(samples, 0.23, 0.29), 0.01) << "the rest is silent";
  EXPECT_NEAR(pitchHz(samples, 0.32, 0.48), 880, 9);
  EXPECT_LT(loudest(samples, 0.53, 0.69), 0.01) << "the gap in the time line is silent";
  EXPECT_NEAR(pitchHz(samples, 0.72, 0.88), 440, 5);
}

TEST(SpeakerSynth, JoinsTonesWithoutAClickAndStartsAtOnceAfterAQuietSpell) {
  SpeakerSynth synth(kRate);
  synth.setVolume(1);
  synth.add({1.0, 500, 0.1});
  synth.add({1.1, 700, 0.1});
  std::vector<float> samples(static_cast<size_t>(0.3 * kRate));
  synth.render(samples.data(), static_cast<int>(samples.size()));
  float steepest = 0, steepestAtJoin = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    const float step = std::fabs(samples[i] - samples[i - 1]);
    const bool atJoin = std::abs(static_cast<int>(i) - static_cast<int>(0.1 * kRate)) < 48;
    (atJoin ? steepestAtJoin : steepest) = std::max(atJoin ? steepestAtJoin : steepest, step);
  }
  EXPECT_LE(steepestAtJoin, steepest * 1.05f) << "the join is no steeper than the tones themselves";
  EXPECT_TRUE(synth.idle());
  // A tone stamped much later, after silence, sounds at once rather than after the silence.
  synth.add({60.0, 440, 0.2});
  synth.render(samples.data(), static_cast<int>(0.2 * kRate));
  EXPECT_NEAR(pitchHz(samples, 0.02, 0.18), 440, 5);
}

}  // namespace
}  // namespace lap
