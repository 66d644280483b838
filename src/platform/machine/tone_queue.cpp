/*
 * Keeps the speaker's time line as a queue of unfinished segments, each placed right after the one
 * before.
 */
#include "platform/machine/tone_queue.h"

#include <algorithm>

namespace lap {

ToneSegment ToneQueue::add(int frequencyHz, double seconds, double now) {
  dropFinished(now);
  // Starts at the later of now and the queue's end: with the end at 10.0 and now at 12.0, the
  // segment starts at 12.0.
  ToneSegment segment{std::max(now, end_), frequencyHz, std::max(0.0, seconds)};
  end_ = segment.endSeconds();
  segments_.push_back(segment);
  return segment;
}

void ToneQueue::dropFinished(double now) {
  while (!segments_.empty() && segments_.front().endSeconds() <= now) segments_.pop_front();
}

int ToneQueue::waitingNotes(double now) {
  dropFinished(now);
  return static_cast<int>(std::count_if(segments_.begin(), segments_.end(),
                                        [](const ToneSegment& s) { return s.frequencyHz > 0; }));
}

}  // namespace lap
