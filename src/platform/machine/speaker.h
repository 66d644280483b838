#pragma once
#include <deque>
#include <string_view>

#include "formats/music.h"
#include "platform/machine/tone_queue.h"

namespace lap {

// One clock tick of the original machine, the unit of tone lengths.
constexpr double kClockTickSeconds = 1 / 18.2;

struct SoundLogEntry {
  double startSeconds;
  int frequencyHz;
  double seconds;
};

// The PC speaker: every tone and rest is a segment of the speaker's time line, stamped with its
// start on the machine's clock, which the front end plays. A tone, and music in the foreground,
// hold the flow until they have sounded: each says until when, and the flow waits that long,
// acting on events meanwhile. Music in the background plays on while the flow goes on.
class Speaker {
 public:
  // What the speaker needs of the machine it is part of.
  class Host {
   public:
    virtual double speakerNow() = 0;  // monotonic seconds
    // One step of waiting while background music waits for room; false once the machine stops.
    virtual bool idleForSpeaker() = 0;
    virtual void toneQueued(const ToneSegment& segment) = 0;
    // How long before the end of a tone the flow may go on, so the next tone is queued in time.
    virtual double toneLookahead() const = 0;
    // Whether the player has switched the speaker off where the machine offers that (a web
    // page's sound key): then tones and music take no time at all, as with the sounds off.
    virtual bool speakerMuted() const = 0;

   protected:
    ~Host() = default;
  };
  explicit Speaker(Host& host) : host_(host) {}
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Sounds a tone; returns the moment (monotonic seconds) until which the flow waits for it.
  [[nodiscard]] double tone(int frequencyHz, double ticks);
  // Plays a music string; notes that would start after the longest time given are not played.
  // Returns the moment until which the flow waits: the end of foreground music, now for music in
  // the background.
  [[nodiscard]] double playMusic(std::string_view music, double longestSeconds = kWholeMusic);
  static constexpr double kWholeMusic = 1e300;
  // The latest tones, as many as the log keeps (none unless a front end shows them).
  const std::deque<SoundLogEntry>& soundLog() const { return log_; }
  void keepLog(size_t entries) { logLimit_ = entries; }

 private:
  void queueTone(int frequencyHz, double seconds);
  double waitUntil(double endSeconds) const;
  Host& host_;
  ToneQueue toneQueue_;
  MusicState musicState_;
  std::deque<SoundLogEntry> log_;
  size_t logLimit_ = 0;
};

}  // namespace lap
