#pragma once
#include <functional>
#include <optional>
#include <span>

#include "base/context.h"

namespace lap {

// A place on the text screen that a left click answers with a key: row, first and last column.
struct ClickTarget {
  int row = 1;
  int firstColumn = 1;
  int lastColumn = 1;
  KeyPress key;
};

// What a click elsewhere than on a target does: counts as ENTER, or nothing at all.
enum class OtherClicks { Enter, Ignored };

// Shows the pointer while the program waits for anything a click answers.
class ClickWait {
 public:
  explicit ClickWait(Machine& machine) : machine_(machine), was_(machine.pointer().clickWait()) { machine.pointer().setClickWait(true); }
  ~ClickWait() { machine_.pointer().setClickWait(was_); }
  ClickWait(const ClickWait&) = delete;
  ClickWait& operator=(const ClickWait&) = delete;

 private:
  Machine& machine_;
  bool was_;
};

// Waits for one key and returns it in capitals; a press of either mouse button counts as ENTER.
// While waiting it steps the generator on every poll when the stir flag is 1.
KeyPress keyWait(Context& ctx);
// The same, where a left click on a target is its key and other clicks count as said, and the
// screen that waits does its own work on every step (news told as it comes).
KeyPress keyWait(Context& ctx, std::span<const ClickTarget> targets, OtherClicks others,
                 const std::function<void()>& eachStep = {});
// The same, while the screen's own work on every step says the wait goes on (the menu's, which
// ends it when the kept game changed): nothing when that ended it.
std::optional<KeyPress> keyWaitWhile(Context& ctx, std::span<const ClickTarget> targets, OtherClicks others,
                                     const std::function<bool()>& goOn);

// Waits up to the given time for a key (a mouse press counts as ENTER) and returns it.
std::optional<KeyPress> keyWithin(Events& events, double seconds);
// Waits up to the given time for a key or a button press and returns it as it came (the key in
// capitals); wheel turns are passed over.
std::optional<InputEvent> pressWithin(Events& events, double seconds);

// The next key in capitals, or ENTER for a button press, without waiting; wheel turns are passed over.
std::optional<KeyPress> keyOrClick(Machine& machine);

// The key as the program compares it: letters in capitals.
KeyPress inCapitals(KeyPress key);

// The key a left click at a screen pixel gives, if it is on one of the targets.
std::optional<KeyPress> clickedTarget(std::span<const ClickTarget> targets, int x, int y);

}  // namespace lap
