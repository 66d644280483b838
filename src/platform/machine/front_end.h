#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/position.h"
#include "platform/machine/player_options.h"

namespace lap {

// When a laid stone shows: after its match tune, in the order of the rules (the default), or at
// once with its tune after it (a touch screen's option, so the stone shows at the tap).
enum class LayingOrder { TuneFirst, StoneFirst };
// The order where the player's option "stones at once" is on or off.
constexpr LayingOrder layingOrderFor(bool stonesAtOnce) {
  return stonesAtOnce ? LayingOrder::StoneFirst : LayingOrder::TuneFirst;
}

// The game at a turn's wait, in words: every square of the board row by row (what lies there, or
// what the stone to lay would do there), the square the cursor is on (an index into `squares`, -1
// off the board) and the stone to lay.
struct GameInWords {
  std::vector<std::string> squares;
  int cursor = -1;
  std::string stone;
  bool operator==(const GameInWords&) const = default;
};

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
  // The player laid a stone (Refusal::None), or a stone was refused and why: a front end may let
  // the player feel it (a phone's vibration) and say why.
  virtual void moveMade(Refusal refusal) { (void)refusal; }
  // Whether the front end tells the game in words beside its picture, for players who hear the
  // screen (a page read by a screen reader); only then are the words made.
  virtual bool tellsInWords() const { return false; }
  // The game as it stands at a turn's wait.
  virtual void showInWords(const GameInWords& game) { (void)game; }
  // What a move did, to be announced.
  virtual void announce(std::string_view words) { (void)words; }
  // When the player's laid stones show, asked at every stone laid.
  virtual LayingOrder layingOrder() { return LayingOrder::TuneFirst; }
  // The options the front end keeps for the player (a window's), or none.
  virtual PlayerOptions* playerOptions() { return nullptr; }
};

}  // namespace lap
