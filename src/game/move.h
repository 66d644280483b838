#pragma once
#include <optional>

#include "game/position.h"

namespace lap {

// Who makes a move: the player (keys, clicks, taps, the pad, the hint, a recorded square the player
// lays with ENTER), the player in the demo, or auto-play (F1, the demo running), which lays the
// recorded stones by itself. How a move is presented follows from it.
enum class MoveSource { Player, PlayerInDemo, AutoPlay };

// A move of the game as a value: what is asked of the current stone, and who asks.
struct Move {
  enum class Kind { Lay, Pass, TakeBack, End };
  Kind kind = Kind::Lay;
  Square square;  // Lay: where
  MoveSource source = MoveSource::Player;
  bool operator==(const Move&) const = default;

  static Move lay(Square square, MoveSource source = MoveSource::Player) { return {Kind::Lay, square, source}; }
  static Move pass(MoveSource source = MoveSource::Player) { return {Kind::Pass, {}, source}; }
  static Move takeBack(MoveSource source = MoveSource::Player) { return {Kind::TakeBack, {}, source}; }
  static Move end() { return {Kind::End, {}, MoveSource::Player}; }
};

// What a move did.
struct Outcome {
  enum class Kind { Laid, Refused, Passed, TakenBack, Ended };
  Kind kind = Kind::Refused;
  StoneCode stone = 0;              // the stone the move was about
  LaidStone laid;                   // Laid: where, how it matched, what it scored
  Refusal refusal = Refusal::None;  // Refused: why
  std::optional<Square> emptied;    // TakenBack: the square a laid stone was taken from
  float finalScore = 0;             // Ended
};

// Executes a move on the game: the one place where a move changes it. A refused move, and the end
// of the game, change nothing.
Outcome execute(GamePosition& position, const Move& move);

}  // namespace lap
