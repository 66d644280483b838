#pragma once
#include <string_view>

#include "platform/machine/player_options.h"

namespace lap {

// A stone the player laid, or a move refused.
enum class MoveOutcome { Laid, Refused };

// What a front end is to the player beside its machine: the words it uses of itself, of its Hall
// of Fame and of what shows the game, what it lets the player feel, and the options it keeps for
// the player. These are the desktop's unless a front end says otherwise.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Where this build of the game runs, for the title screen's credit line.
  virtual std::string_view edition() const { return "for Linux"; }
  // What the player calls the Hall of Fame kept here, beside the shared one.
  virtual std::string_view localHallName() const { return "This computer"; }
  // What shows the game, when it was hidden: the window; in a browser the page.
  virtual std::string_view viewName() const { return "window"; }
  // The player laid a stone, or a stone was refused: a front end may let the player feel it (a
  // phone's vibration).
  virtual void moveMade(MoveOutcome outcome) { (void)outcome; }
  // The options the front end keeps for the player (a window's), or none.
  virtual PlayerOptions* playerOptions() { return nullptr; }
};

}  // namespace lap
