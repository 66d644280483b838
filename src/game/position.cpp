/*
 * Holds one game as plain values and changes it only through lay, pass and takeBack. Each lay or
 * pass stores, at its move number in moves_, whether a stone was laid and the score before it, so
 * takeBack restores the score exactly and empties the square. placements_ keeps each stone's
 * square after a take-back, for redoSquare and resume. replay and resume rebuild a game by playing
 * squares from the start position, and numberedGame regenerates the deal of a Game number from a
 * fresh generator.
 */
#include "game/position.h"

#include <cmath>

#include "game/deal.h"

namespace lap {

GamePosition GamePosition::start(const Deal& deal) {
  GamePosition position;
  position.deal_ = deal;
  // The stones before kFirstMove go to the starting squares in deal order, with no rule check.
  for (int stone = 1; stone < kFirstMove; ++stone) {
    const Square square = kStartingSquares[stone - 1];
    position.board_.set(square.column, square.row, deal[stone]);
    position.placements_[stone] = square;
  }
  position.moveNumber_ = kFirstMove;
  return position;
}

Square GamePosition::placement(int stone) const {
  return stone >= 1 && stone <= kStones ? placements_[stone] : Square{};
}

int GamePosition::stonesOnBoard() const {
  int count = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) count += board_.at(column, row) != 0;
  return count;
}

Judgement GamePosition::judge(Square square) const {
  const NeighbourCounts counts = countNeighbours(board_, currentStone(), square.column, square.row);
  if (counts.occupied == 0) return {MatchKind::None, Refusal::NoNeighbour};
  const MatchKind kind = decidePlacement(counts);
  if (kind == MatchKind::None) return {MatchKind::None, Refusal::Mismatch};
  return {kind, Refusal::None};
}

Judgement GamePosition::judgeLaying(Square square) const {
  if (!isOnBoard(square.column, square.row)) return {MatchKind::None, Refusal::OffBoard};
  if (board_.at(square.column, square.row) != 0) return {MatchKind::None, Refusal::Occupied};
  return judge(square);
}

std::optional<LaidStone> GamePosition::lay(Square square) {
  if (!hasCurrentStone()) return std::nullopt;
  const Judgement judgement = judgeLaying(square);
  if (!judgement.legal()) return std::nullopt;
  // Written before scoreMatch changes score_, so the record holds the score from before this move.
  moves_[moveNumber_] = Move{true, score_};
  LaidStone laid{square, judgement.kind};
  if (isInnerSquare(square.column, square.row)) {
    laid.scored = true;
    laid.points = scoreMatch(score_, judgement.kind);
  }
  board_.set(square.column, square.row, currentStone());
  placements_[moveNumber_] = square;
  ++moveNumber_;
  return laid;
}

void GamePosition::pass() {
  if (!hasCurrentStone()) return;
  moves_[moveNumber_] = Move{false, score_};
  ++moveNumber_;
}

std::optional<Square> GamePosition::takeBack() {
  if (!canTakeBack()) return std::nullopt;
  ++takeBacks_;
  // Stepping back first makes moveNumber_ index the move being undone; e.g. at move 9 a take-back
  // reads moves_[8].
  --moveNumber_;
  const Move& move = moves_[moveNumber_];
  score_ = move.before;
  if (!move.laid) return std::nullopt;
  const Square square = placements_[moveNumber_];
  board_.set(square.column, square.row, 0);
  return square;
}

std::optional<Square> GamePosition::redoSquare() const {
  if (!hasCurrentStone() || placements_[moveNumber_] == Square{}) return std::nullopt;
  return placements_[moveNumber_];
}

std::vector<Square> GamePosition::legalSquares() const {
  std::vector<Square> squares;
  if (!hasCurrentStone()) return squares;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (judgeLaying({column, row}).legal()) squares.push_back({column, row});
  return squares;
}

float GamePosition::finalScore() const { return finalScoreFor(score_, stonesOnBoard()); }

int GamePosition::replay(const std::vector<Square>& squares) {
  int made = 0;
  for (const Square& square : squares) {
    // kPassedSquare passes only while a stone is current; otherwise it is tried as a lay, which is
    // refused and stops the replay.
    if (square == kPassedSquare && hasCurrentStone()) pass();
    else if (!lay(square)) break;
    ++made;
  }
  return made;
}

std::vector<Square> GamePosition::movesMade() const {
  std::vector<Square> moves;
  for (int stone = kFirstMove; stone < moveNumber_ && stone <= kStones; ++stone)
    moves.push_back(moves_[stone].laid ? placements_[stone] : kPassedSquare);
  return moves;
}

std::optional<GamePosition> GamePosition::resume(const Deal& deal, const std::vector<Square>& moves, int takeBacks,
                                                 const std::vector<Square>& redoSquares) {
  GamePosition position = start(deal);
  if (position.replay(moves) != static_cast<int>(moves.size()) || takeBacks < 0) return std::nullopt;
  position.takeBacks_ = takeBacks;
  for (size_t k = 0; k < redoSquares.size(); ++k) {
    const Square square = redoSquares[k];
    // Redo squares attach from the current stone on; e.g. with the current stone at 10,
    // redoSquares[0] belongs to stone 10 and redoSquares[1] to stone 11.
    const size_t stone = position.moveNumber_ + k;
    if (stone > kStones || !isOnBoard(square.column, square.row)) return std::nullopt;
    position.placements_[stone] = square;
  }
  return position;
}

float finalScoreFor(const ScoreState& score, int stonesOnBoard) {
  // Counts the stones not on the board: two short of kStones gives +100, none short gives +1000.
  switch (kStones - stonesOnBoard) {
    case 2: return score.score + 100;
    case 1: return score.score + 500;
    case 0: return score.score + 1000;
    default: return score.score;
  }
}

GamePosition numberedGame(float gameNumber) {
  RandomGenerator generator;
  generator.seedFromNumber(gameNumber);
  return GamePosition::start(dealStones(generator));
}

bool isDealOf(float gameNumber, const Deal& deal) {
  if (!std::isfinite(gameNumber)) return false;
  // A number of 0 or below accepts any deal; a positive one must deal these stones again exactly.
  return gameNumber <= 0 || deal == numberedGame(gameNumber).deal();
}

}  // namespace lap
