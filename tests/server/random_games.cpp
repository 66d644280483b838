#include "random_games.h"

#include <random>

#include "formats/kept_game.h"

namespace lap::server {

GamePosition randomGame(float gameNumber, const RandomPlay& play) {
  std::mt19937 random(play.seed);
  std::bernoulli_distribution passes(play.passChance);
  GamePosition position = GamePosition::resume(numberedGame(gameNumber).deal(), {}, play.takeBacks, {}).value();
  for (int move = 0; move < play.movesMade && position.hasCurrentStone(); ++move) {
    const std::vector<Square> squares = position.legalSquares();
    if (squares.empty() || passes(random)) {
      position.pass();
      continue;
    }
    position.lay(squares[std::uniform_int_distribution<size_t>(0, squares.size() - 1)(random)]);
  }
  return position;
}

std::string gameText(float gameNumber, const GamePosition& position) {
  return formatKeptGame(KeptGame{position, gameNumber, 0, 0});
}

}  // namespace lap::server
