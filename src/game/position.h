#pragma once
#include <array>
#include <optional>
#include <vector>

#include "game/rules.h"
#include "game/stones.h"

namespace lap {

constexpr int kFirstMove = 7;              // the first stone after the six starting stones
constexpr int kLastMove = kStones + 1;     // the move number once every stone has had its turn

// Why the current stone may not be laid on a square.
enum class Refusal { None, OffBoard, Occupied, NoNeighbour, Mismatch };

// What the rules say of the current stone on a square.
struct Judgement {
  MatchKind kind = MatchKind::None;
  Refusal refusal = Refusal::None;
  bool legal() const { return refusal == Refusal::None; }
};

// A stone laid: how it matched and what it scored (edge squares score nothing).
struct LaidStone {
  Square square;
  MatchKind kind = MatchKind::None;
  bool scored = false;
  float points = 0;  // the number the points line shows
};

// One game as plain values: the deal, the board, the stone to lay next, the score with its
// Bonus and counters, and what each move did, so that a take-back restores the game exactly as
// it stood before the move and a redo lays the stone again. Every rule of the course of a game
// is here: laying, passing, taking back, the legal squares and the final score.
class GamePosition {
 public:
  // No game: an empty board, move number 0.
  GamePosition() = default;
  // The six starting stones on their squares; the seventh stone is the first to lay.
  static GamePosition start(const Deal& deal);

  const Deal& deal() const { return deal_; }
  const Board& board() const { return board_; }
  int moveNumber() const { return moveNumber_; }
  const ScoreState& score() const { return score_; }
  int takeBacks() const { return takeBacks_; }
  StoneCode currentStone() const { return deal_[moveNumber_]; }
  // Whether a stone waits to be laid (after the last one, or before a game, none does).
  bool hasCurrentStone() const { return moveNumber_ >= 1 && moveNumber_ <= kStones; }
  // Where stone n was laid, kept after a take-back for redo and the saved game; (0, 0) never.
  Square placement(int stone) const;
  int stonesOnBoard() const;

  // The rules for the current stone on a square, whether the square is free or not.
  Judgement judge(Square square) const;
  // The square off the board or taken, then the rules.
  Judgement judgeLaying(Square square) const;
  // Lays the current stone, scores it and moves on; nothing happens when it is refused.
  std::optional<LaidStone> lay(Square square);
  // Moves on to the next stone without laying the current one; once every stone had its turn
  // there is none to pass, and the move number stays at kLastMove.
  void pass();
  bool canTakeBack() const { return moveNumber_ > kFirstMove && moveNumber_ <= kLastMove; }
  // Undoes the last move, a laid stone or a pass; returns the square it emptied.
  std::optional<Square> takeBack();
  // The square where the current stone was laid before it was taken back.
  std::optional<Square> redoSquare() const;
  // The free squares where the current stone may be laid, row by row.
  std::vector<Square> legalSquares() const;
  // The score with the end bonus for the stones not on the board.
  float finalScore() const;
  // Plays the given moves one after another from the current stone (kPassedSquare passes it
  // on); stops at the first stone that is refused and returns how many moves were made.
  int replay(const std::vector<Square>& squares);
  // The moves made from the first stone after the starting ones to the current one: where each
  // stone was laid, or kPassedSquare.
  std::vector<Square> movesMade() const;
  // The game these moves and take-backs made, when every move is one the rules allow; the squares
  // of stones taken back and not laid again (from the current stone on) are kept for redo.
  static std::optional<GamePosition> resume(const Deal& deal, const std::vector<Square>& moves, int takeBacks,
                                            const std::vector<Square>& redoSquares);

 private:
  struct Move {
    bool laid = false;
    ScoreState before;  // the score, Bonus, Bonus earned and counters before the move
  };
  Deal deal_;
  Board board_;
  int moveNumber_ = 0;
  ScoreState score_;
  int takeBacks_ = 0;
  std::array<Square, kStones + 2> placements_{};
  std::array<Move, kStones + 2> moves_{};
};

// The final score: the score and the end bonus by the stones not laid (two: 100, one: 500,
// none: 1000; more: nothing).
float finalScoreFor(const ScoreState& score, int stonesOnBoard);

// The position of a numbered game after its six starting stones, dealt by a fresh generator.
GamePosition numberedGame(float gameNumber);

// Whether a game of this Game number can hold these stones: a number above 0 deals them again (its
// deal is repeatable). A game without a number (0: random or loaded, whose stones a file may give)
// or with a negative one (dealt from the generator as it stood) can hold any.
bool isDealOf(float gameNumber, const Deal& deal);

}  // namespace lap
