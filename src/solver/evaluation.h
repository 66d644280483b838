#pragma once
#include <array>
#include <vector>

#include "solver/search_board.h"
#include "solver/shape_bound.h"
#include "solver/stones_to_come.h"

namespace lap {

// Empty inner squares that wait for a Zavevo, by how many of their sides are closed: four (a
// hole), three or two. Each is matched to a different stone to come, the nearest first, so two
// squares that wait for the same last stone count once.
enum WaitingTier { kHoleTier, kThreeSidedTier, kTwoSidedTier, kWaitingTiers };
using TierCounts = std::array<int, kWaitingTiers>;

// The measures of a position the search values it by.
struct Features {
  int zavevos = 0;
  // Holes that get a stone to come that fills them as a Zavevo (a closed hole takes nothing else).
  int holes = 0;
  // Squares closed on three sides that get, beside the holes' stones, a stone to come that can
  // still be their Zavevo: a stone of the right kind comes before it to close the fourth side.
  int threeSided = 0;
  // Squares closed on two sides that get, beside those, a stone to come that both sides match as
  // part of a Zavevo, with stones of the two missing kinds of side coming before it: the squares
  // a lattice of Zavevos is made of.
  int twoSided = 0;
  int stones = 0;     // stones on the board
  double points = 0;  // the score without the Zavevo table, in units of the Bonus
  // The shape (shape_bound.h): stones passed on, sides two stones share, sides facing the
  // board's edge and sides facing a square no stone to come can take.
  int passes = 0;
  int sharedSides = 0;
  int edgeSides = 0;
  int deadSides = 0;
  bool operator==(const Features&) const = default;
};

inline ShapeCounts shapeCounts(const Features& f) {
  return {f.stones, f.passes, f.zavevos, f.sharedSides, f.edgeSides, f.deadSides};
}

// How much each measure is worth, in Zavevos.
struct EvaluationWeights {
  double hole = 0.75;
  double threeSided = 0.3;
  double twoSided = 0;
  double stone = 0.05;
  double points = 0.01;
};

inline double valueOf(const Features& f, const EvaluationWeights& w) {
  return f.zavevos + w.hole * f.holes + w.threeSided * f.threeSided + w.twoSided * f.twoSided + w.stone * f.stones +
         w.points * f.points;
}

// The kinds that would be a Zavevo on an empty cell closed on four sides.
KindSet zavevoKinds(const Cells& cells, int cell, const StoneKinds& kinds);
// The kinds to come that could still be a Zavevo on an empty inner cell closed on three sides: a
// stone to come before them can close the fourth side so that they fit.
KindSet threeSidedKinds(const Cells& cells, int cell, const StonesToCome& toCome, const StoneKinds& kinds);
// The kinds to come that could still be a Zavevo on an empty inner cell closed on two sides.
KindSet twoSidedKinds(const Cells& cells, int cell, const StonesToCome& toCome, const StoneKinds& kinds);
// Squares, each with the kinds it waits for, tier after tier, matched to different stones to come:
// how many of each tier get one, the most of the first tier, then of the next (a square once
// matched keeps a stone).
TierCounts matchStones(const KindSet* squares, const TierCounts& tierSizes, const StonesToCome& toCome);

// All measures of a board after a number of passes, from scratch.
Features featuresOf(const Cells& cells, const ScoreState& score, int passes, const StonesToCome& toCome,
                    const StoneKinds& kinds);

// One board looked at for the stones to come after the current move, so that the measures after
// each move of the current stone follow from the few squares the move touches.
class BoardOutlook {
 public:
  // `twoSided`: whether squares closed on two sides are looked for, `shape`: whether the shape is
  // counted, the passes and sides (both cost time; without them they are 0).
  explicit BoardOutlook(const StoneKinds& kinds, bool twoSided = true, bool shape = true)
      : kinds_(kinds), twoSided_(twoSided), shape_(shape), deadSquares_(kinds) {}

  // `taken`: the squares that hold a stone, `counted`: those whose stone counts as a neighbour.
  // `passes`: the stones passed on before the current one.
  void look(const Cells& cells, SquareSet taken, SquareSet counted, const StonesToCome& toCome, int passes);
  // The empty squares beside a stone, where a stone may be laid: indexes into boardSquares().
  const uint8_t* frontier() const { return frontier_.data(); }
  int frontierSize() const { return frontierSize_; }
  // The measures after passing the current stone and after laying it on an empty cell (a legal
  // move), given the score after it.
  Features afterPass(const ScoreState& score) const;
  Features afterLaying(int cell, int stone, const ScoreState& score);

 private:
  // A square that waits for a stone, with the kinds it waits for.
  struct Waiting {
    int cell;
    KindSet kinds;
  };
  // The kinds that fill a hole, by its four neighbours, and those a square closed on three sides
  // waits for, by its three neighbours and the stones to come: boards of one beam share most.
  KindSet holeFits(const Cells& cells, int cell);
  KindSet threeSidedFits(const Cells& cells, int cell);
  KindSet twoSidedFits(const Cells& cells, int cell);
  void setMatched(Features& f, const TierCounts& matched) const;
  // The measures of the board looked at with the score after a move.
  Features afterMove(const ScoreState& score) const;

  const StoneKinds& kinds_;
  bool twoSided_;
  bool shape_;
  const StonesToCome* toCome_ = nullptr;
  struct CachedFits {
    uint32_t sides = 0;  // the four neighbours' kinds, one byte each; 0 is never a hole's
    KindSet fits = 0;
  };
  std::array<CachedFits, 4096> fitsCache_{};
  struct CachedSides {
    uint32_t sides = 0;  // the closed sides' kinds in order, one byte each
    uint32_t look = 0;   // the stones to come it was found for
    KindSet fits = 0;
  };
  std::array<CachedSides, 4096> threeSidedCache_{};
  std::array<CachedSides, 4096> twoSidedCache_{};
  uint32_t toComeLooks_ = 0;
  Cells cells_{};
  std::array<uint8_t, kCellCount> closure_{};  // occupied neighbours of the frontier's cells
  DeadSquares deadSquares_;
  // A frontier square of the board looked at that no stone to come can take holds the look's stamp.
  std::array<uint32_t, kCellCount> deadAt_{};
  std::array<uint8_t, kBoardSquares> frontier_{};
  int frontierSize_ = 0;
  // The waiting squares of the board looked at, by tier.
  std::array<std::array<Waiting, kBoardSquares>, kWaitingTiers> waiting_{};
  TierCounts waitingCount_{};
  // Stamps by cell: a waiting square of the board looked at holds the look's stamp, a square the
  // move being valued changes the move's, so neither needs clearing between boards.
  std::array<uint32_t, kCellCount> waitingAt_{};
  uint32_t lookStamp_ = 0;
  std::array<uint32_t, kCellCount> changedAt_{};
  uint32_t changeStamp_ = 0;
  Features base_;
};

}  // namespace lap
