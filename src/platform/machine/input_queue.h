#pragma once
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/machine/events.h"
#include "platform/machine/keys.h"

namespace lap {

// What the program waits for, so that a front end can offer a way to give it (a touch screen's
// keys, a phone's keyboard): a line typed at a prompt, one letter or digit, a main-menu choice, a
// question answered Y or N, the keys of a game's turns, or F9's question answered R or M; or that
// it takes no key for a while (the intro). The values are the page's too (tools/page_constants.cpp).
enum class Prompt { None, Line, Character, MenuChoice, YesNo, Turn, ResetOrMenu, Intro };

// The player's input in one queue, in the order it came, and the events armed by the screen that
// waits. A key armed as an event is that event's: it is taken as an event between steps, one a
// step, never read, and what came after it waits until the flow has acted on it. The periodic
// clock tick is taken the same way when it is due.
class InputQueue {
 public:
  // What the queue needs of the machine it is part of.
  struct Hooks {
    std::function<double()> now;           // monotonic seconds
    std::function<void()> beforeRead;      // a front end may hand input over now
    std::function<void()> consumed;        // input was taken from the queue
    std::function<void()> served;          // an event was served
    std::function<void()> promptChanged;   // the prompt the program waits at changed
  };
  explicit InputQueue(Hooks hooks) : hooks_(std::move(hooks)) {}
  InputQueue(const InputQueue&) = delete;
  InputQueue& operator=(const InputQueue&) = delete;

  // From the front end: one more input. Beyond kInputQueueSize waiting, input is dropped.
  void push(const InputEvent& input);

  // The next key, button press or wheel turn, if any; looking counts as reading input.
  std::optional<InputEvent> readInput();
  // The next key; presses and turns before it are dropped.
  std::optional<KeyPress> readKey();
  // The button presses at the head of the input, taken: (left, right).
  std::pair<int, int> mousePresses();
  // Whether a key, a button press or the wheel waits to be read.
  bool inputWaiting();
  bool inputQueued() const { return !input_.empty(); }
  // A reset mouse driver forgets the presses and turns it had counted.
  void dropPressesAndTurns();

  // What is armed now; a screen arms what it acts on for as long as it waits, and gives back what
  // was armed before. A clock tick armed anew comes at once, then one every period.
  const ArmedEvents& armedEvents() const { return armed_; }
  void arm(const ArmedEvents& armed);
  // A step of waiting begins: one armed key may be taken again.
  void beginStep() { stepStage_ = StepStage::Key; }
  // The next event due in this step, in the order of a step: one armed key that waits, then the
  // window hidden, then the clock tick when it is due; none while a line is typed.
  std::optional<Event> takeEvent();
  // Held while the flow acts on an event taken: a key's own event (or the tick, or the window
  // hidden) that comes meanwhile waits until it is done, as no handler is entered by its own key.
  class Serving {
   public:
    Serving(InputQueue& queue, const Event& event);
    ~Serving();
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;

   private:
    bool& running_;
  };
  // When the clock tick is next due, on the monotonic clock; none while none is armed or a line
  // is typed.
  std::optional<double> nextClockTick() const;
  // Whether input came or an event was served since the last call.
  bool takeNewInput();
  // From the front end: the window was hidden (minimised); served like an armed key.
  void noteWindowHidden();

  // While a line is typed its keys are read, and armed keys that come wait until it ends.
  class TypedLine {
   public:
    explicit TypedLine(InputQueue& queue) : queue_(queue) { ++queue.eventsHeld_; }
    ~TypedLine() { --queue_.eventsHeld_; }
    TypedLine(const TypedLine&) = delete;
    TypedLine& operator=(const TypedLine&) = delete;

   private:
    InputQueue& queue_;
  };

  // The prompt the program waits at, with its text and the room for a typed line; the front end
  // hears of every change.
  void setPrompt(Prompt prompt, std::string_view text = {}, size_t room = 0);
  Prompt prompt() const { return prompt_; }
  const std::string& promptText() const { return promptText_; }
  size_t promptRoom() const { return promptRoom_; }

 private:
  enum class StepStage { Key, WindowHidden, ClockTick, Done };
  // The event a queued key stands for, or -1 for input the program reads.
  int boundEventOf(const InputEvent& input) const;
  // Puts the armed keys at the head that cannot be served yet (a line is typed, or their own
  // handler runs) aside, in order, so the input behind them can be read.
  void setAsideHeldEvents();
  // Whether an armed key that came before the input at the head is still to be served.
  bool eventComesFirst() const;
  void consumed() {
    if (hooks_.consumed) hooks_.consumed();
  }

  Hooks hooks_;
  std::deque<InputEvent> input_;
  std::deque<int> heldEvents_;  // armed keys set aside until they can be served, in order
  long inputArrived_ = 0;       // input come and events served, so a front end's wait ends on them
  long inputSeen_ = 0;
  bool droppingInput_ = false;
  ArmedEvents armed_;
  StepStage stepStage_ = StepStage::Key;
  std::array<bool, kKeyEventCount> eventRunning_{};
  int eventsHeld_ = 0;
  double clockNextDue_ = 0;
  bool clockRunning_ = false;
  bool windowHidden_ = false;  // noted, to be served
  bool hiddenRunning_ = false;
  Prompt prompt_ = Prompt::None;
  std::string promptText_;
  size_t promptRoom_ = 0;
};

// Sets a prompt for as long as it lives and gives back the one before.
class PromptScope {
 public:
  PromptScope(InputQueue& input, Prompt prompt, std::string_view text = {}, size_t room = 0);
  ~PromptScope();
  PromptScope(const PromptScope&) = delete;
  PromptScope& operator=(const PromptScope&) = delete;

 private:
  InputQueue& input_;
  Prompt prompt_;
  std::string text_;
  size_t room_;
};

}  // namespace lap
