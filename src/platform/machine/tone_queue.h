#pragma once
#include <deque>

namespace lap {

// One stretch of the speaker's time line: a tone, or silence when the frequency is 0.
struct ToneSegment {
  double startSeconds = 0;
  int frequencyHz = 0;
  double seconds = 0;
  double endSeconds() const { return startSeconds + seconds; }
};

// The speaker's time line: segments play one after another without gaps; a segment added while
// the speaker is idle starts at once. Only segments not yet finished are kept.
class ToneQueue {
 public:
  ToneSegment add(int frequencyHz, double seconds, double now);
  double endSeconds() const { return end_; }
  // Notes (sounded segments) not yet finished at the given time.
  int waitingNotes(double now);

 private:
  void dropFinished(double now);
  std::deque<ToneSegment> segments_;
  double end_ = 0;
};

}  // namespace lap
