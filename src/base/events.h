#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace lap {

// What a screen does on each event it arms: its function keys, the clock's tick with its period
// and the window being hidden. A key without a handler is not armed: the screen's waits read it.
struct EventHandlers {
  std::array<std::function<void()>, kKeyEventCount> keys{};
  std::function<void()> clockTick;
  double clockPeriodSeconds = 0;
  std::function<void()> windowHidden;
  // The same, with one key left to the waits.
  EventHandlers without(KeyEvent event) const;
  // What the machine's input is to take as events.
  ArmedEvents armed() const;
};

// The game's side of the machine's waits; every wait of the game steps through it. A step takes
// the machine's input, then the events due, one by one, each acted on here by the screen that
// armed it (the innermost EventScope), and then presents the picture and lets time pass. A
// handler that leaves the flow (the end of a game, a restart) throws from its own code; a machine
// that stops ends the run with MachineStop, thrown here: nothing unwinds through the machine.
class Events {
 public:
  explicit Events(Machine& machine) : machine_(machine) {}
  Events(const Events&) = delete;
  Events& operator=(const Events&) = delete;

  Machine& machine() { return machine_; }
  // What the screen that waits acts on now.
  const EventHandlers& screen() const;

  // One step of waiting: a short rest that new input ends at once.
  void poll();
  // One step whose rest ends at the moment given (monotonic seconds) at the latest.
  void pollUntil(double monotonic);
  // Lets time pass, stepping meanwhile.
  void wait(double seconds);
  void waitUntil(double monotonic);
  // A tone, or music, on the speaker: the flow goes on once the sound lets it.
  void tone(int frequencyHz, double ticks);
  void playMusic(std::string_view music, double longestSeconds = Speaker::kWholeMusic);
  // A typed line (Machine::readLine); what came while it was typed is acted on when it ends.
  std::string readLine(std::string_view prompt);

 private:
  friend class EventScope;
  void actOn(const Event& event);
  void actOnDueEvents();
  Machine& machine_;
  std::vector<const EventHandlers*> screens_;
};

// Arms what a screen acts on for as long as the screen waits, and gives back what was armed
// before when it ends, by return or by any way out.
class EventScope {
 public:
  EventScope(Events& events, EventHandlers handlers);
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

 private:
  Events& events_;
  EventHandlers handlers_;
  ArmedEvents before_;
};

}  // namespace lap
