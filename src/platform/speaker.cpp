/*
 * Turns tones and music into segments on the tone queue, logs the audible ones and hands each to
 * the host, then waits until near the end of the sound unless the music is in background mode.
 */
#include "platform/speaker.h"

#include <algorithm>
#include <vector>

namespace lap {

void Speaker::queueTone(int frequencyHz, double seconds) {
  const ToneSegment segment = toneQueue_.add(std::max(0, frequencyHz), seconds, host_.speakerNow());
  if (segment.frequencyHz > 0 && segment.seconds > 0 && logLimit_ > 0) {
    // Only the last logLimit_ entries are kept, the oldest dropped first.
    if (log_.size() >= logLimit_) log_.pop_front();
    log_.push_back({segment.startSeconds, segment.frequencyHz, segment.seconds});
  }
  host_.toneQueued(segment);
}

void Speaker::waitForSound(double endSeconds) { host_.waitForSpeaker(endSeconds - host_.toneLookahead()); }

void Speaker::tone(int frequencyHz, double ticks) {
  if (!(ticks > 0)) return;
  // Lengths are capped at 65535 ticks, about 3600 seconds.
  queueTone(frequencyHz, std::min(ticks, 65535.0) * kClockTickSeconds);
  waitForSound(toneQueue_.endSeconds());
}

void Speaker::playMusic(std::string_view music, double longestSeconds) {
  constexpr int kBackgroundNotes = 32;
  const std::vector<Note> notes = parseMusic(music, musicState_);
  double played = 0;
  for (const Note& note : notes) {
    if (played >= longestSeconds) break;
    played += note.totalSeconds;
    if (musicState_.background) {
      while (toneQueue_.waitingNotes(host_.speakerNow()) >= kBackgroundNotes) host_.pollForSpeaker();
    }
    queueTone(note.frequencyHz, note.soundSeconds);
    queueTone(0, note.totalSeconds - note.soundSeconds);
  }
  if (!musicState_.background) waitForSound(toneQueue_.endSeconds());
}

}  // namespace lap
