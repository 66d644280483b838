/*
 * Turns raw input into the keys the program compares: letters in capitals, and button presses as
 * ENTER or as a clicked target's key. The waiting functions empty the whole input queue before
 * each poll of events. For their whole lifetime they hold a ClickWait, so the pointer's earlier
 * click-wait state comes back on return. keyWait is built on keyWaitWhile with a condition that
 * never ends the wait.
 */
#include "input/key_wait.h"

#include "platform/machine/font.h"

namespace lap {

KeyPress inCapitals(KeyPress key) {
  // Only plain codes a-z move: 'q' (113) becomes 'Q' (81), and extended keys keep their codes.
  if (!key.extended && key.code >= 'a' && key.code <= 'z') key.code += 'A' - 'a';
  return key;
}

std::optional<KeyPress> clickedTarget(std::span<const ClickTarget> targets, int x, int y) {
  // Converts pixels to 1-based text cells, so any x below kGlyphWidth is column 1.
  const int row = y / kGlyphHeight + 1, column = x / kGlyphWidth + 1;
  // Where targets overlap, the first one listed wins.
  for (const ClickTarget& target : targets)
    if (row == target.row && column >= target.firstColumn && column <= target.lastColumn) return target.key;
  return std::nullopt;
}

std::optional<KeyPress> keyOrClick(Machine& machine) {
  while (const auto input = machine.input().readInput()) {
    if (input->kind == InputEvent::Kind::Key) return inCapitals(input->key);
    if (input->kind == InputEvent::Kind::Button) return key::kEnter;
  }
  return std::nullopt;
}

std::optional<KeyPress> keyWithin(Events& events, double seconds) {
  const std::optional<InputEvent> input = pressWithin(events, seconds);
  if (!input) return std::nullopt;
  return input->kind == InputEvent::Kind::Key ? input->key : key::kEnter;
}

std::optional<InputEvent> pressWithin(Events& events, double seconds) {
  Machine& machine = events.machine();
  ClickWait clicks(machine);
  // The deadline is checked only after the queue is emptied, so input already waiting is returned
  // even for zero seconds.
  const double end = machine.clock().secondsSinceMidnight() + seconds;
  for (;;) {
    while (auto input = machine.input().readInput()) {
      if (input->kind == InputEvent::Kind::Key) input->key = inCapitals(input->key);
      if (input->kind != InputEvent::Kind::Wheel) return input;
    }
    if (machine.clock().secondsSinceMidnight() >= end) return std::nullopt;
    events.poll();
  }
}

KeyPress keyWait(Context& ctx) { return keyWait(ctx, {}, OtherClicks::Enter); }

KeyPress keyWait(Context& ctx, std::span<const ClickTarget> targets, OtherClicks others,
                 const std::function<void()>& eachStep) {
  // The condition always says go on, so keyWaitWhile only comes back with a key.
  return *keyWaitWhile(ctx, targets, others, [&eachStep] {
    if (eachStep) eachStep();
    return true;
  });
}

std::optional<KeyPress> keyWaitWhile(Context& ctx, std::span<const ClickTarget> targets, OtherClicks others,
                                     const std::function<bool()>& goOn) {
  ClickWait clicks(ctx.machine);
  for (;;) {
    while (const auto input = ctx.machine.input().readInput()) {
      if (input->kind == InputEvent::Kind::Key) return inCapitals(input->key);
      if (input->kind != InputEvent::Kind::Button) continue;
      // Only left clicks are matched against targets. A right click, or a left click off every
      // target, is ENTER under OtherClicks::Enter and is dropped under Ignored.
      if (input->left)
        if (const auto target = clickedTarget(targets, input->x, input->y)) return *target;
      if (others == OtherClicks::Enter) return key::kEnter;
    }
    if (ctx.stirFlag) ctx.generator.generatorStep();
    // The condition is asked after the queue is emptied, so input that has already arrived comes
    // before an ended wait.
    if (!goOn()) return std::nullopt;
    ctx.events.poll();
  }
}

}  // namespace lap
