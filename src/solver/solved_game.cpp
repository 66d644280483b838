/*
 * Replays the solver's moves on a copy of the position, then copies each stone's placement, the
 * deal, the score, the bonus fields and the next move number into a SavedGame for formatSavedGame.
 */
#include "solver/solved_game.h"

#include "formats/saved_game_format.h"

namespace lap {

std::string solvedGameFile(float gameNumber, const GamePosition& position, const SolverResult& result) {
  GamePosition played = position;
  played.replay(result.moves);
  SavedGame game;
  for (int i = 1; i <= kStones; ++i) {
    game.placements[i] = played.placement(i);
    game.deal[i] = played.deal()[i];
  }
  game.score = played.score().score;
  game.gameNumber = gameNumber;
  game.bonus = played.score().bonus;
  game.bonusEarned = played.score().bonusEarned;
  game.moveNumberNext = played.moveNumber();
  return formatSavedGame(game);
}

}  // namespace lap
