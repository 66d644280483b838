/*
 * Turns tones and music strings into segments on the tone queue and returns the moment until which
 * the flow waits. Every segment passes through queueTone, which logs the sounded ones and tells
 * the host.
 */
#include "platform/machine/speaker.h"

#include <algorithm>
#include <vector>

namespace lap {

void Speaker::queueTone(int frequencyHz, double seconds) {
  const ToneSegment segment = toneQueue_.add(std::max(0, frequencyHz), seconds, host_.speakerNow());
  if (segment.frequencyHz > 0 && segment.seconds > 0 && logLimit_ > 0) {
    if (log_.size() >= logLimit_) log_.pop_front();
    log_.push_back({segment.startSeconds, segment.frequencyHz, segment.seconds});
  }
  host_.toneQueued(segment);
}

double Speaker::waitUntil(double endSeconds) const { return endSeconds - host_.toneLookahead(); }

double Speaker::tone(int frequencyHz, double ticks) {
  // Zero, negative or NaN lengths, or a muted speaker, take no time: the flow waits until now.
  if (!(ticks > 0) || host_.speakerMuted()) return host_.speakerNow();
  // At most 65535 ticks.
  queueTone(frequencyHz, std::min(ticks, 65535.0) * kClockTickSeconds);
  return waitUntil(toneQueue_.endSeconds());
}

double Speaker::playMusic(std::string_view music, double longestSeconds) {
  constexpr int kBackgroundNotes = 32;
  const std::vector<Note> notes = parseMusic(music, musicState_);
  if (host_.speakerMuted()) return host_.speakerNow();
  double played = 0;
  for (const Note& note : notes) {
    if (played >= longestSeconds) break;
    played += note.totalSeconds;
    if (musicState_.background) {
      // Background music waits in steps while 32 sounded notes are still unfinished, so the queue
      // stays bounded.
      while (toneQueue_.waitingNotes(host_.speakerNow()) >= kBackgroundNotes) {
        if (!host_.idleForSpeaker()) return host_.speakerNow();
      }
    }
    queueTone(note.frequencyHz, note.soundSeconds);
    queueTone(0, note.totalSeconds - note.soundSeconds);
  }
  return musicState_.background ? host_.speakerNow() : waitUntil(toneQueue_.endSeconds());
}

}  // namespace lap
