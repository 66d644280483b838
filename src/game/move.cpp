/*
 * Turns a Move value into one call on the GamePosition and reports the result in an Outcome,
 * taking the current stone before the move changes it.
 */
#include "game/move.h"

namespace lap {

Outcome execute(GamePosition& position, const Move& move) {
  Outcome outcome;
  outcome.stone = position.currentStone();
  switch (move.kind) {
    case Move::Kind::Lay: {
      const Judgement judgement = position.judgeLaying(move.square);
      // A refused lay keeps the default Refused kind and only adds the reason.
      if (!judgement.legal()) {
        outcome.refusal = judgement.refusal;
        return outcome;
      }
      outcome.kind = Outcome::Kind::Laid;
      outcome.laid = *position.lay(move.square);
      return outcome;
    }
    case Move::Kind::Pass:
      outcome.kind = Outcome::Kind::Passed;
      position.pass();
      return outcome;
    case Move::Kind::TakeBack:
      outcome.kind = Outcome::Kind::TakenBack;
      outcome.emptied = position.takeBack();
      return outcome;
    case Move::Kind::End:
      outcome.kind = Outcome::Kind::Ended;
      outcome.finalScore = position.finalScore();
      return outcome;
  }
  return outcome;
}

}  // namespace lap
