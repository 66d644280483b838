// server_games FROM COUNT [PLAYS [MOVES]]: prints games for the server's tests, one JSON object a
// line ({"game", "text", "score", "zavevos", "legal"}): PLAYS random games (default 1) of each Game
// number FROM, FROM + 1, ... (COUNT numbers), each stopped after MOVES moves (default all), every
// one a game that the server must take; "legal" lists the squares [column, row] where the stone
// after the last move may be laid.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "random_games.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: server_games FROM COUNT [PLAYS]\n");
    return 2;
  }
  const long from = std::atol(argv[1]);
  const long count = std::atol(argv[2]);
  const long plays = argc > 3 ? std::atol(argv[3]) : 1;
  const int moves = argc > 4 ? std::atoi(argv[4]) : lap::kStones;
  for (long number = from; number < from + count; ++number)
    for (long play = 0; play < plays; ++play) {
      const auto gameNumber = static_cast<float>(number);
      const lap::server::RandomPlay how{static_cast<uint32_t>(play + 1), play == 0 ? 0.0 : 0.1, moves};
      const lap::GamePosition position = lap::server::randomGame(gameNumber, how);
      nlohmann::json legal = nlohmann::json::array();
      for (const lap::Square square : position.legalSquares()) legal.push_back({square.column, square.row});
      std::cout << nlohmann::json{{"game", number},
                                  {"text", lap::server::gameText(gameNumber, position)},
                                  {"score", position.finalScore()},
                                  {"zavevos", position.score().matchCounters[3]},
                                  {"legal", legal}}
                       .dump()
                << '\n';
    }
}
