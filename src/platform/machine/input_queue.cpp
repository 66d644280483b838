/*
 * Keeps the player's input in one deque and, on each read, decides whether an armed function key
 * at the head must be served as an event first. Every read first calls the beforeRead hook and
 * sets aside armed keys that cannot be served yet, so the input behind them can still be read.
 * After beginStep, takeEvent hands out at most one key, then the window hidden, then a due clock
 * tick. Serving marks an event's handler as running for its lifetime, and TypedLine's count holds
 * back all events. Comparing inputArrived_ with inputSeen_ tells a front end that something
 * happened.
 */
#include "platform/machine/input_queue.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace lap {

namespace {

int eventForKey(const KeyPress& key) {
  // Only extended codes in the ten from kF1 map to an event, as code minus kF1; for example kF1 +
  // 3 gives 3, which is F4.
  if (key.extended && key.code >= scan::kF1 && key.code < scan::kF1 + kKeyEventCount) return key.code - scan::kF1;
  return -1;
}

}  // namespace

void InputQueue::push(const InputEvent& input) {
  // At the limit the new input is dropped; the message prints once per run of drops, and the next
  // accepted input allows it again.
  if (input_.size() >= kInputQueueSize) {
    if (!droppingInput_)
      std::fprintf(stderr, "lapidora: input comes faster than the game can take it; the excess is dropped\n");
    droppingInput_ = true;
    return;
  }
  droppingInput_ = false;
  input_.push_back(input);
  ++inputArrived_;
}

int InputQueue::boundEventOf(const InputEvent& input) const {
  if (input.kind != InputEvent::Kind::Key) return -1;
  const int event = eventForKey(input.key);
  if (event < 0) return -1;
  return armed_.keys[event] ? event : -1;
}

void InputQueue::setAsideHeldEvents() {
  while (!input_.empty()) {
    const int event = boundEventOf(input_.front());
    // Stops at the first input that is not an armed key, or at an armed key that could be served
    // now; a key is set aside only while a line is typed or its own handler runs.
    if (event < 0 || (eventsHeld_ == 0 && !eventRunning_[event])) return;
    heldEvents_.push_back(event);
    input_.pop_front();
    consumed();
  }
}

bool InputQueue::eventComesFirst() const {
  // Set-aside keys whose handler is not running come before anything queued, but only while no
  // line is typed.
  if (eventsHeld_ == 0 && std::any_of(heldEvents_.begin(), heldEvents_.end(), [this](int e) { return !eventRunning_[e]; }))
    return true;
  return !input_.empty() && boundEventOf(input_.front()) >= 0;
}

std::optional<InputEvent> InputQueue::readInput() {
  if (hooks_.beforeRead) hooks_.beforeRead();
  setAsideHeldEvents();
  // Returns nothing while an event is due first, so the reader sees no input and the flow can take
  // the event.
  if (input_.empty() || eventComesFirst()) return std::nullopt;
  const InputEvent input = input_.front();
  input_.pop_front();
  consumed();
  return input;
}

std::optional<KeyPress> InputQueue::readKey() {
  // Button presses and wheel turns ahead of the next key are consumed and discarded.
  for (;;) {
    const std::optional<InputEvent> input = readInput();
    if (!input) return std::nullopt;
    if (input->kind == InputEvent::Kind::Key) return input->key;
  }
}

std::pair<int, int> InputQueue::mousePresses() {
  if (hooks_.beforeRead) hooks_.beforeRead();
  setAsideHeldEvents();
  std::pair<int, int> presses{0, 0};
  // Counts only the run of button presses at the head, stopping at a key, a turn or an event due.
  while (!input_.empty() && !eventComesFirst() && input_.front().kind == InputEvent::Kind::Button) {
    ++(input_.front().left ? presses.first : presses.second);
    input_.pop_front();
    consumed();
  }
  return presses;
}

bool InputQueue::inputWaiting() {
  if (hooks_.beforeRead) hooks_.beforeRead();
  setAsideHeldEvents();
  return !input_.empty() && !eventComesFirst();
}

void InputQueue::dropPressesAndTurns() {
  std::erase_if(input_, [](const InputEvent& input) { return input.kind != InputEvent::Kind::Key; });
}

void InputQueue::arm(const ArmedEvents& armed) {
  // A clock armed anew becomes due at once; arming again while a clock already runs keeps its
  // schedule.
  if (armed.clockPeriodSeconds > 0 && !(armed_.clockPeriodSeconds > 0)) clockNextDue_ = hooks_.now();
  armed_ = armed;
  // Keys set aside for a screen that no longer arms them are the new screen's to read: dropped
  // here, as a screen that does not handle a key never acts on it.
  std::erase_if(heldEvents_, [this](int e) { return !armed_.keys[e]; });
}

std::optional<Event> InputQueue::takeEvent() {
  if (eventsHeld_ > 0) return std::nullopt;
  // Each stage runs at most once per step, in this order, until beginStep starts the next step.
  if (stepStage_ == StepStage::Key) {
    stepStage_ = StepStage::WindowHidden;
    setAsideHeldEvents();
    // One key a step, in the order the keys came: those set aside first, as they came earlier.
    int event = -1;
    const auto ready = std::find_if(heldEvents_.begin(), heldEvents_.end(), [this](int e) { return !eventRunning_[e]; });
    if (ready != heldEvents_.end()) {
      event = *ready;
      heldEvents_.erase(ready);
    } else if (!input_.empty() && (event = boundEventOf(input_.front())) >= 0) {
      input_.pop_front();
    }
    if (event >= 0) {
      ++inputArrived_;  // the flow answers it at once
      if (hooks_.served) hooks_.served();
      return Event{Event::Kind::Key, static_cast<KeyEvent>(event)};
    }
  }
  if (stepStage_ == StepStage::WindowHidden) {
    stepStage_ = StepStage::ClockTick;
    if (std::exchange(windowHidden_, false) && armed_.windowHidden && !hiddenRunning_) {
      if (hooks_.served) hooks_.served();
      return Event{Event::Kind::WindowHidden};
    }
  }
  if (stepStage_ == StepStage::ClockTick) {
    stepStage_ = StepStage::Done;
    if (armed_.clockPeriodSeconds > 0 && !clockRunning_ && hooks_.now() >= clockNextDue_) {
      const double now = hooks_.now();
      const double period = std::max(0.05, armed_.clockPeriodSeconds);
      while (clockNextDue_ <= now) clockNextDue_ += period;
      return Event{Event::Kind::ClockTick};
    }
  }
  return std::nullopt;
}

// Binds running_ to the flag for the event's kind: the key's own flag, the hidden flag, or else
// the clock flag.
InputQueue::Serving::Serving(InputQueue& queue, const Event& event)
    : running_(event.kind == Event::Kind::Key            ? queue.eventRunning_[static_cast<int>(event.key)]
               : event.kind == Event::Kind::WindowHidden ? queue.hiddenRunning_
                                                         : queue.clockRunning_) {
  running_ = true;
}

InputQueue::Serving::~Serving() { running_ = false; }

std::optional<double> InputQueue::nextClockTick() const {
  if (!(armed_.clockPeriodSeconds > 0) || eventsHeld_ > 0) return std::nullopt;
  return clockNextDue_;
}

void InputQueue::noteWindowHidden() {
  windowHidden_ = true;
  ++inputArrived_;
}

bool InputQueue::takeNewInput() {
  // Reports true once for each batch of changes, then false until more arrive.
  const bool news = inputArrived_ != inputSeen_;
  inputSeen_ = inputArrived_;
  return news;
}

void InputQueue::setPrompt(Prompt prompt, std::string_view text, size_t room) {
  // An unchanged prompt does not call promptChanged.
  if (prompt == prompt_ && text == promptText_ && room == promptRoom_) return;
  prompt_ = prompt;
  promptText_ = text;
  promptRoom_ = room;
  if (hooks_.promptChanged) hooks_.promptChanged();
}

PromptScope::PromptScope(InputQueue& input, Prompt prompt, std::string_view text, size_t room)
    : input_(input), prompt_(input.prompt()), text_(input.promptText()), room_(input.promptRoom()) {
  input.setPrompt(prompt, text, room);
}

PromptScope::~PromptScope() { input_.setPrompt(prompt_, text_, room_); }

}  // namespace lap
