#pragma once
#include <deque>
#include <string_view>

#include "formats/music.h"
#include "platform/tone_queue.h"

namespace lap {

// One clock tick of the original machine, the unit of tone lengths.
constexpr double kClockTickSeconds = 1 / 18.2;

struct SoundLogEntry {
  double startSeconds;
  int frequencyHz;
  double seconds;
};

// The PC speaker: a tone waits until it has sounded; music follows its foreground or background
// mode. Every tone and rest is a segment of the speaker's time line, stamped with its start on
// the machine's clock, which the front end plays.
class Speaker {
 public:
  // What the speaker needs of the machine it is part of.
  class Host {
   public:
    virtual double speakerNow() = 0;                    // monotonic seconds
    virtual void waitForSpeaker(double monotonic) = 0;  // lets time pass, serving the machine
    virtual void pollForSpeaker() = 0;                  // one step of waiting
    virtual void toneQueued(const ToneSegment& segment) = 0;
    // How long before the end of a tone the flow may go on, so the next tone is queued in time.
    virtual double toneLookahead() const = 0;

   protected:
    ~Host() = default;
  };
  explicit Speaker(Host& host) : host_(host) {}
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  void tone(int frequencyHz, double ticks);
  // Plays a music string; notes that would start after the longest time given are not played.
  void playMusic(std::string_view music, double longestSeconds = kWholeMusic);
  static constexpr double kWholeMusic = 1e300;
  // The latest tones, as many as the log keeps (none unless a front end shows them).
  const std::deque<SoundLogEntry>& soundLog() const { return log_; }
  void keepLog(size_t entries) { logLimit_ = entries; }

 private:
  void queueTone(int frequencyHz, double seconds);
  void waitForSound(double endSeconds);
  Host& host_;
  ToneQueue toneQueue_;
  MusicState musicState_;
  std::deque<SoundLogEntry> log_;
  size_t logLimit_ = 0;
};

}  // namespace lap
