/*
 * Dispatches the machine's events to the handlers of the innermost screen and drives every wait as
 * a run of steps: the input is pumped, the due events are acted on, then the machine rests until a
 * deadline. EventScope pushes its handlers onto the screen stack and arms them on the input, and
 * its destructor pops them and restores the earlier arming, so scopes must end in the reverse
 * order they began. A stop event becomes MachineStop, thrown from actOn.
 */
#include "base/events.h"

#include <algorithm>

#include "base/flow.h"

namespace lap {

// A copy whose one key handler is emptied, so armed() reports that key as not armed.
EventHandlers EventHandlers::without(KeyEvent event) const {
  EventHandlers handlers = *this;
  handlers.keys[static_cast<int>(event)] = nullptr;
  return handlers;
}

ArmedEvents EventHandlers::armed() const {
  ArmedEvents armed;
  for (int key = 0; key < kKeyEventCount; ++key) armed.keys[key] = static_cast<bool>(keys[key]);
  // A period without a tick handler is reported as 0, so the clock stays unarmed.
  armed.clockPeriodSeconds = clockTick ? clockPeriodSeconds : 0;
  armed.windowHidden = static_cast<bool>(windowHidden);
  return armed;
}

const EventHandlers& Events::screen() const {
  static const EventHandlers kNone;
  // With no scope active, empty handlers: every event is then dropped unacted.
  return screens_.empty() ? kNone : *screens_.back();
}

void Events::actOn(const Event& event) {
  // Checked before any handler lookup, so a stop ends the run whatever screen is armed.
  if (event.kind == Event::Kind::Stop) throw MachineStop{event.exitStatus};
  const EventHandlers& handlers = screen();
  // A copy runs: the handler may arm a screen of its own while it runs.
  const std::function<void()> handler = event.kind == Event::Kind::Key            ? handlers.keys[static_cast<int>(event.key)]
                                        : event.kind == Event::Kind::WindowHidden ? handlers.windowHidden
                                                                                  : handlers.clockTick;
  if (!handler) return;
  // The Serving guard spans the handler call and ends when it returns or throws.
  const InputQueue::Serving serving(machine_.input(), event);
  handler();
}

void Events::actOnDueEvents() {
  while (const auto event = machine_.takeEvent()) actOn(*event);
}

void Events::poll() { pollUntil(machine_.monotonicNow() + machine_.stepSeconds()); }

void Events::pollUntil(double monotonic) {
  machine_.pump();
  actOnDueEvents();
  machine_.rest(monotonic);
}

void Events::wait(double seconds) {
  // Zero, negative or NaN seconds still take one poll, so a wait always steps at least once.
  if (!(seconds > 0)) {
    poll();
    return;
  }
  waitUntil(machine_.monotonicNow() + seconds);
}

void Events::waitUntil(double monotonic) {
  // Each rest is capped at the deadline; a deadline already past takes no step.
  for (double now = machine_.monotonicNow(); now < monotonic; now = machine_.monotonicNow())
    pollUntil(std::min(monotonic, now + machine_.stepSeconds()));
}

// The speaker returns the monotonic moment the flow may go on, which the wait runs to.
void Events::tone(int frequencyHz, double ticks) { waitUntil(machine_.speaker().tone(frequencyHz, ticks)); }

void Events::playMusic(std::string_view music, double longestSeconds) {
  waitUntil(machine_.speaker().playMusic(music, longestSeconds));
}

std::string Events::readLine(std::string_view prompt) {
  std::optional<std::string> line = machine_.readLine(prompt);
  machine_.input().beginStep();
  actOnDueEvents();
  return std::move(*line);
}

EventScope::EventScope(Events& events, EventHandlers handlers)
    : events_(events), handlers_(std::move(handlers)), before_(events.machine().input().armedEvents()) {
  events_.screens_.push_back(&handlers_);
  events_.machine().input().arm(handlers_.armed());
}

EventScope::~EventScope() {
  events_.screens_.pop_back();
  events_.machine().input().arm(before_);
}

}  // namespace lap
