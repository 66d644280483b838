#include "solver/beam_search.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <random>
#include <utility>

namespace lap {

namespace {

constexpr uint8_t kPassed = 255;  // the square of a pass
// A move of fewer positions is too short to time.
constexpr uint64_t kPositionsToMeasure = 10000;
// The part of the budget left that the moves still to search are planned to take: the rest
// keeps the last moves from running short when the estimates are.
constexpr double kPlanned = 0.9;
// The positions of the beam searched at every move even when the budget has run out, so the
// last moves still choose among a few.
constexpr size_t kFinishingWidth = 64;

struct Node {
  Cells cells;
  SquareSet taken = 0;    // squares with a stone
  SquareSet counted = 0;  // squares with a stone that counts as a neighbour
  ScoreState score;
  uint64_t hash = 0;
  int passes = 0;  // stones passed on since the game began
};

struct Candidate {
  double value;
  uint64_t hash;
  uint32_t parent;
  uint8_t square;  // index into boardSquares(), or kPassed
};

struct Step {
  uint32_t parent;
  uint8_t square;
};

// A strict order of candidates, so the same candidates always give the same beam.
constexpr auto ahead = [](const Candidate& a, const Candidate& b) {
  if (a.value != b.value) return a.value > b.value;
  if (a.hash != b.hash) return a.hash < b.hash;
  if (a.parent != b.parent) return a.parent < b.parent;
  return a.square < b.square;
};

// Keeps `best` the first `count` candidates offered, in order.
void offer(std::vector<Candidate>& best, size_t count, const Candidate& c) {
  if (best.size() == count && !ahead(c, best.back())) return;
  if (best.size() == count) best.pop_back();
  best.insert(std::upper_bound(best.begin(), best.end(), c, ahead), c);
}

// Random numbers for every stone kind on every square; a board's hash is the sum (xor) of its
// stones' numbers.
const std::array<std::array<uint64_t, StoneKinds::kMaxKinds>, kBoardSquares>& zobrist() {
  static const auto table = [] {
    std::array<std::array<uint64_t, StoneKinds::kMaxKinds>, kBoardSquares> t{};
    std::mt19937_64 random(0x1A91D0A);
    for (auto& square : t)
      for (auto& value : square) value = random();
    return t;
  }();
  return table;
}

// Keeps the best `count` candidates; whether some were left out.
bool keepBest(std::vector<Candidate>& candidates, size_t count) {
  if (candidates.size() <= count) return false;
  std::nth_element(candidates.begin(), candidates.begin() + static_cast<long>(count), candidates.end(), ahead);
  candidates.resize(count);
  return true;
}

// The hashes of boards seen at one move, to keep one candidate of each board: open addressing in
// a table kept from move to move (the hashes are random numbers, so their low bits spread).
class BoardSet {
 public:
  // Empties the set for up to `most` hashes.
  void clear(size_t most) {
    size_t size = 16;
    while (size < 2 * most) size <<= 1;
    slots_.assign(size, 0);
    mask_ = size - 1;
    zero_ = false;
  }
  // Whether the hash was new.
  bool insert(uint64_t hash) {
    if (hash == 0) return !std::exchange(zero_, true);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == hash) return false;
      if (slots_[i] == 0) {
        slots_[i] = hash;
        return true;
      }
    }
  }

 private:
  std::vector<uint64_t> slots_;
  size_t mask_ = 0;
  bool zero_ = false;
};

// The best candidates, one for each board, in order, into `chosen`, from the best twice `width`
// of them; `boards` is room to work. Whether a board was left out.
bool choose(std::vector<Candidate>& candidates, size_t width, BoardSet& boards, std::vector<Candidate>& chosen) {
  const size_t considered = std::min(candidates.size(), 2 * width);
  boards.clear(considered);
  chosen.clear();
  // Put in order a batch at a time, as many as are still missing: few boards repeat, so most of
  // the candidates need no order.
  auto next = candidates.begin();
  const auto last = candidates.begin() + static_cast<long>(considered);
  while (chosen.size() < width && next != last) {
    const auto end = next + std::min(static_cast<long>(width - chosen.size()), last - next);
    std::nth_element(next, end, candidates.end(), ahead);
    std::sort(next, end, ahead);
    for (; next != end; ++next)
      if (boards.insert(next->hash)) chosen.push_back(*next);
  }
  if (candidates.size() > considered) return true;
  for (; next != last; ++next)
    if (boards.insert(next->hash)) return true;
  return false;
}

// The stones passed on before the position's current one.
int passesBefore(const GamePosition& position) {
  const int laid = position.stonesOnBoard() - ShapeCounts::kStartingStoneCount;
  return std::max(0, position.moveNumber() - kFirstMove - laid);
}

Node rootNode(const SearchSetup& setup) {
  Node root;
  root.cells = setup.cells;
  root.score = setup.position.score();
  root.passes = passesBefore(setup.position);
  for (int q = 0; q < kBoardSquares; ++q) {
    const int kind = root.cells[boardSquares()[q].cell];
    root.hash ^= zobrist()[q][kind];
    if (kind != 0) root.taken |= squareBit(q);
    if (setup.kinds.counts(kind)) root.counted |= squareBit(q);
  }
  return root;
}

// The child of a position after the stone of this move on a square of the board.
void lay(Node& child, const Node& parent, int stone, int square, const StoneKinds& kinds) {
  const BoardSquare& s = boardSquares()[square];
  if (s.inner) scoreMatch(child.score, kinds.matchAt(parent.cells, stone, s.cell));
  child.cells[s.cell] = static_cast<uint8_t>(stone);
  if (stone != 0) child.taken |= squareBit(square);
  if (kinds.counts(stone)) child.counted |= squareBit(square);
}

// The finished game with the best final score (the first of equals).
size_t bestFinished(const std::vector<Node>& beam) {
  size_t best = 0;
  float bestScore = 0;
  for (size_t i = 0; i < beam.size(); ++i) {
    const int laid = std::popcount(static_cast<uint64_t>(beam[i].taken)) +
                     std::popcount(static_cast<uint64_t>(beam[i].taken >> 64));
    const float score = finalScoreFor(beam[i].score, laid);
    if (i == 0 || score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

// The moves that led to a position of the last beam.
std::vector<Square> traceBack(const std::vector<std::vector<Step>>& steps, size_t last) {
  std::vector<Square> moves(steps.size());
  auto index = static_cast<uint32_t>(last);
  for (size_t layer = steps.size(); layer-- > 0;) {
    const Step& step = steps[layer][index];
    moves[layer] = step.square == kPassed ? kPassedSquare : boardSquares()[step.square].square;
    index = step.parent;
  }
  return moves;
}

}  // namespace

SearchSetup::SearchSetup(const GamePosition& start)
    : position(start), kinds(start.deal()), cells(cellsOf(start, kinds)),
      toCome(stonesToComeAfterEachMove(start.deal(), kinds)) {}

BeamSearch::BeamSearch(const SearchSetup& setup, const EvaluationWeights& weights, SearchBudget& budget)
    : setup_(setup), weights_(weights), budget_(budget),
      costPerPosition_(budget.spent() > 0 ? budget.used() / static_cast<double>(budget.spent()) : 1) {}

size_t BeamSearch::widthAt(int move, size_t beamSize, const BeamWidth& width) {
  if (width.profile == nullptr) return std::max<size_t>(width.fixed, 1);
  // The earlier beam's costs, scaled by how this beam's moves so far compared with them, at what
  // a position cost in the last moves. The beam at hand is searched at this move whatever the
  // width; the width is what the moves after it can afford.
  const double scale = (expected_ > 0 ? observed_ / expected_ : 1) * costPerPosition_;
  const auto& profile = *width.profile;
  const double thisMove = static_cast<double>(beamSize) * std::max(profile[move], 1.0) * scale;
  double perWidth = 0;
  for (int later = move + 1; later <= kStones; ++later) perWidth += std::max(profile[later], 1.0) * scale;
  const double largest = static_cast<double>(std::max<size_t>(width.largest, 1));
  if (perWidth == 0) return static_cast<size_t>(largest);
  return static_cast<size_t>(std::clamp((kPlanned * budget_.left() - thisMove) / perWidth, static_cast<double>(kFinishingWidth), largest));
}

std::vector<Square> BeamSearch::run(const BeamWidth& width) {
  const GamePosition& position = setup_.position;
  const StoneKinds& kinds = setup_.kinds;
  const int firstMove = std::max(position.moveNumber(), 1);
  std::vector<Node> beam{rootNode(setup_)};
  std::vector<std::vector<Step>> steps;
  std::vector<Candidate> candidates;
  const bool pruning = width.leastZavevos > 0;
  BoardOutlook outlook(kinds, weights_.twoSided != 0, pruning);
  std::vector<Candidate> children;
  // Kept from move to move, so the large buffers are not given back and taken again each time.
  std::vector<Candidate> chosen;
  std::vector<Node> next;
  BoardSet boards;
  const size_t perParent = std::max<size_t>(width.perParent, 1);
  const auto& squares = boardSquares();
  const auto& keys = zobrist();
  double moveStarted = budget_.used();
  uint64_t lastEvaluated = 0;
  for (int move = firstMove; move <= kStones; ++move) {
    // What a position cost in the last moves, their choice and next beam included.
    const double now = budget_.used();
    if (lastEvaluated >= kPositionsToMeasure)
      costPerPosition_ = (costPerPosition_ + (now - moveStarted) / static_cast<double>(lastEvaluated)) / 2;
    moveStarted = now;
    const int stone = kinds.kindOf(position.deal()[move]);
    const StonesToCome& toCome = setup_.toCome[move];
    const size_t beamWidth = widthAt(move, beam.size(), width);
    candidates.clear();
    size_t expanded = 0;
    uint64_t evaluated = 0;
    double floor = -std::numeric_limits<double>::infinity();
    for (size_t p = 0; p < beam.size(); ++p) {
      if (p >= kFinishingWidth && budget_.exhausted()) {
        complete_ = false;
        break;
      }
      const Node& node = beam[p];
      outlook.look(node.cells, node.taken, node.counted, toCome, node.passes);
      const auto parent = static_cast<uint32_t>(p);
      // Only the best few children of one position go on, so the beam keeps many lines of play.
      children.clear();
      const Features passed = outlook.afterPass(node.score);
      if (!pruning || zavevoCeiling(shapeCounts(passed)) >= width.leastZavevos)
        offer(children, perParent, {valueOf(passed, weights_), node.hash, parent, kPassed});
      uint64_t count = 1;
      for (int f = 0; f < outlook.frontierSize(); ++f) {
        const int q = outlook.frontier()[f];
        const BoardSquare& s = squares[q];
        const MatchKind kind = kinds.matchAt(node.cells, stone, s.cell);
        if (kind == MatchKind::None) continue;
        ScoreState score = node.score;
        if (s.inner) scoreMatch(score, kind);
        const Features laid = outlook.afterLaying(s.cell, stone, score);
        ++count;
        if (pruning && zavevoCeiling(shapeCounts(laid)) < width.leastZavevos) continue;
        const uint64_t hash = node.hash ^ keys[q][stone];
        offer(children, perParent, {valueOf(laid, weights_), hash, parent, static_cast<uint8_t>(q)});
      }
      budget_.spend(count);
      evaluated += count;
      if (count > perParent) complete_ = false;
      for (const Candidate& c : children)
        if (c.value >= floor) candidates.push_back(c);
      ++expanded;
      // The list is kept short as it grows, so memory stays bounded by the width; what falls
      // below the kept ones can never be chosen.
      if (candidates.size() >= 4 * beamWidth + kBoardSquares) {
        if (keepBest(candidates, 2 * beamWidth)) complete_ = false;
        floor = candidates.front().value;
        for (const Candidate& c : candidates) floor = std::min(floor, c.value);
      }
    }
    profile_[move] = static_cast<double>(evaluated) / static_cast<double>(expanded);
    lastEvaluated = evaluated;
    if (width.profile != nullptr) {
      observed_ += static_cast<double>(evaluated);
      expected_ += std::max((*width.profile)[move], 1.0) * static_cast<double>(expanded);
    }
    if (choose(candidates, beamWidth, boards, chosen)) complete_ = false;
    next.resize(chosen.size());
    std::vector<Step> layer(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
      const Candidate& c = chosen[i];
      const Node& parent = beam[c.parent];
      Node& child = next[i];
      child = parent;
      child.hash = c.hash;
      if (c.square != kPassed) lay(child, parent, stone, c.square, kinds);
      else ++child.passes;
      layer[i] = {c.parent, c.square};
    }
    steps.push_back(std::move(layer));
    beam.swap(next);
    if (beam.empty()) break;  // every child dropped
  }
  if (beam.empty()) return {};
  return traceBack(steps, bestFinished(beam));
}

}  // namespace lap
