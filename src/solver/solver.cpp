#include "solver/solver.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>


namespace lap {

namespace {

using Clock = std::chrono::steady_clock;

// The board with a ring of empty cells around it, so neighbours need no bounds checks.
constexpr int kWide = kColumns + 2;
constexpr int kTall = kRows + 2;
constexpr int kCells = kWide * kTall;
constexpr int cellOf(int column, int row) { return (row + 1) * kWide + column + 1; }
constexpr int kNeighbourOffsets[4] = {-1, 1, -kWide, kWide};

struct Cells {
  std::array<StoneCode, kCells> code{};
};

// How the search values what a position promises, in units of the current Bonus.
struct Weights {
  double zavevoHole;   // an inner hole, closed on four sides, that a stone still to come fills as a Zavevo
  double threeSided;   // an inner square closed on three sides
  double deadHole;     // a hole that no stone still to come fits
  double perStone;     // every stone still to come
};
constexpr Weights kWeightSets[4] = {{10.0, 1.5, -4.0, 1.0}, {6.0, 2.5, -8.0, 1.0}, {14.0, 1.0, -3.0, 1.5}, {8.0, 3.5, -6.0, 0.7}};

struct Square96 {
  int column, row, cell;
  bool inner;
};

const std::array<Square96, kColumns * kRows>& boardSquares() {
  static const auto squares = [] {
    std::array<Square96, kColumns * kRows> s{};
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        s[row * kColumns + column] = {column, row, cellOf(column, row), isInnerSquare(column, row)};
    return s;
  }();
  return squares;
}

const std::array<std::array<uint64_t, 100>, kCells>& zobrist() {
  static const auto table = [] {
    std::array<std::array<uint64_t, 100>, kCells> t{};
    std::mt19937_64 random(0x1A91D0A);
    for (auto& row : t)
      for (auto& value : row) value = random();
    return t;
  }();
  return table;
}

// Codes are hashed and tabled by their value folded into 0-99; any code is handled.
int codeSlot(StoneCode code) { return ((code % 100) + 100) % 100; }

MatchKind placementKind(const Cells& cells, StoneCode stone, int cell) {
  NeighbourCounts counts;
  for (int offset : kNeighbourOffsets) countNeighbour(counts, stone, cells.code[cell + offset]);
  return decidePlacement(counts);
}

bool hasLegalSquare(const Cells& cells, StoneCode stone) {
  for (const Square96& s : boardSquares())
    if (cells.code[s.cell] == 0 && placementKind(cells, stone, s.cell) != MatchKind::None) return true;
  return false;
}

// What an empty square promises, by how closed it is and by the stones still to come.
double squarePromise(const Cells& cells, int cell, bool inner, const std::vector<StoneCode>& toCome, const Weights& w) {
  if (!inner || cells.code[cell] != 0) return 0;
  int occupied = 0;
  for (int offset : kNeighbourOffsets) occupied += cells.code[cell + offset] > 0;
  if (occupied == 3) return w.threeSided;
  if (occupied < 4) return 0;
  bool fits = false;
  for (StoneCode stone : toCome) {
    const MatchKind kind = placementKind(cells, stone, cell);
    if (kind == MatchKind::Zavevo) return w.zavevoHole;
    fits = fits || kind != MatchKind::None;
  }
  return fits ? 0 : w.deadHole;
}

struct Node {
  Cells cells;
  ScoreState score;
  uint64_t hash = 0;
  double promise = 0;  // the squares' promise, summed
};

struct Step {
  int parent;
  int square;  // index into boardSquares()
};

struct Candidate {
  double value;
  uint64_t hash;
  int parent;
  int square;
  ScoreState score;
  double promise;
};

// The answer before any search: nothing laid from the position on.
SolverResult unsearched(const GamePosition& position) {
  SolverResult result;
  result.score = position.score();
  result.stonesLaid = position.stonesOnBoard();
  result.finalScore = position.finalScore();
  return result;
}

bool better(const SolverResult& a, const SolverResult& b) {
  if (a.complete() != b.complete()) return a.complete();
  return a.finalScore > b.finalScore;
}

class BeamSearch {
 public:
  BeamSearch(const GamePosition& position, const Weights& weights, Clock::time_point deadline,
             const SolveOptions& options)
      : weights_(weights), deadline_(deadline), options_(options),
        deal_(position.deal()), firstMove_(position.moveNumber()), stonesBefore_(position.stonesOnBoard()) {
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        start_.cells.code[cellOf(column, row)] = position.board().at(column, row);
    start_.score = position.score();
    for (const Square96& s : boardSquares()) start_.hash ^= zobrist()[s.cell][codeSlot(start_.cells.code[s.cell])];
    // The distinct stones still to come after each move, for the promise of closed squares.
    toCome_.resize(kStones + 2);
    for (int move = firstMove_; move <= kStones; ++move) {
      std::vector<StoneCode>& codes = toCome_[move];
      for (int later = move + 1; later <= kStones; ++later)
        if (std::find(codes.begin(), codes.end(), deal_[later]) == codes.end()) codes.push_back(deal_[later]);
    }
  }

  // One pass with a beam of the given width; false when the time ran out before its end.
  bool run(size_t width) {
    std::vector<Node> beam{start_};
    beam[0].promise = totalPromise(start_, firstMove_);
    std::vector<std::vector<Step>> steps;
    if (firstMove_ > kStones || !hasLegalSquare(start_.cells, deal_[firstMove_])) {
      offer(start_.score, firstMove_, steps, std::nullopt);
      return true;
    }
    for (int move = firstMove_; move <= kStones; ++move) {
      if (timeUp()) return false;
      const StoneCode stone = deal_[move];
      std::vector<Candidate> candidates;
      candidates.reserve(4 * width + kColumns * kRows);
      for (size_t p = 0; p < beam.size(); ++p) {
        Node& node = beam[p];
        for (int q = 0; q < static_cast<int>(boardSquares().size()); ++q) {
          const Square96& s = boardSquares()[q];
          if (node.cells.code[s.cell] != 0) continue;
          const MatchKind kind = placementKind(node.cells, stone, s.cell);
          if (kind == MatchKind::None) continue;
          candidates.push_back(expand(node, static_cast<int>(p), q, stone, kind, move));
        }
        // The list is kept short as it grows, so no step of a layer takes long and the deadline
        // is met closely.
        if (candidates.size() >= 4 * width) keepBest(candidates, 2 * width);
        if ((p & 31) == 31 && timeUp()) return false;
      }
      if (timeUp()) return false;
      const std::vector<Candidate> chosen = choose(candidates, width);
      std::vector<Node> next;
      std::vector<Step> layer;
      next.reserve(chosen.size());
      layer.reserve(chosen.size());
      for (const Candidate& c : chosen) {
        Node child = beam[c.parent];
        child.cells.code[boardSquares()[c.square].cell] = stone;
        child.score = c.score;
        child.hash = c.hash;
        child.promise = c.promise;
        const int nextMove = move + 1;
        if (nextMove > kStones || !hasLegalSquare(child.cells, deal_[nextMove])) {
          // The game ends here: with all stones laid, or with the next one fitting nowhere.
          offer(child.score, nextMove, steps, Step{c.parent, c.square});
          continue;
        }
        layer.push_back({c.parent, c.square});
        next.push_back(std::move(child));
      }
      if (next.empty()) return true;
      steps.push_back(std::move(layer));
      beam = std::move(next);
      if (options_.betweenLayers) options_.betweenLayers();
    }
    return true;
  }

  const SolverResult& best() const { return best_; }
  bool found() const { return found_; }

 private:
  bool timeUp() const { return Clock::now() >= deadline_ || (options_.stop && options_.stop->load()); }

  double totalPromise(const Node& node, int move) const {
    double promise = 0;
    for (const Square96& s : boardSquares())
      promise += squarePromise(node.cells, s.cell, s.inner, toCome_[move], weights_);
    return promise;
  }

  Candidate expand(Node& node, int parent, int q, StoneCode stone, MatchKind kind, int move) {
    const Square96& s = boardSquares()[q];
    Candidate c{0, node.hash ^ zobrist()[s.cell][codeSlot(stone)], parent, q, node.score, node.promise};
    if (s.inner) scoreMatch(c.score, kind);
    // The promise changes only on the square taken and its four neighbours.
    const std::vector<StoneCode>& toCome = toCome_[move];
    double before = 0, after = 0;
    auto around = [&](double& sum) {
      sum += squarePromise(node.cells, s.cell, s.inner, toCome, weights_);
      for (int offset : kNeighbourOffsets) {
        const int cell = s.cell + offset;
        const int column = cell % kWide - 1, row = cell / kWide - 1;
        if (isOnBoard(column, row)) sum += squarePromise(node.cells, cell, isInnerSquare(column, row), toCome, weights_);
      }
    };
    around(before);
    node.cells.code[s.cell] = stone;
    around(after);
    node.cells.code[s.cell] = 0;
    c.promise += after - before;
    c.hash ^= static_cast<uint64_t>(c.score.matchCounters[3]) * 0x9E3779B97F4A7C15ull;
    const int stonesToCome = kStones - move;
    c.value = c.score.score + c.score.bonus * (c.promise + weights_.perStone * stonesToCome);
    return c;
  }

  // The best candidates, one for each board (and Zavevo count). Twice the width is taken first,
  // so the deduplication works on a short list.
  static void keepBest(std::vector<Candidate>& candidates, size_t count) {
    if (candidates.size() <= count) return;
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<long>(count), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
    candidates.resize(count);
  }

  static std::vector<Candidate> choose(std::vector<Candidate>& candidates, size_t width) {
    auto byValue = [](const Candidate& a, const Candidate& b) { return a.value > b.value; };
    keepBest(candidates, 2 * width);
    std::unordered_map<uint64_t, size_t> seen;
    seen.reserve(candidates.size() * 2);
    std::vector<Candidate> distinct;
    distinct.reserve(candidates.size());
    for (const Candidate& c : candidates) {
      auto [it, fresh] = seen.emplace(c.hash, distinct.size());
      if (fresh) distinct.push_back(c);
      else if (c.value > distinct[it->second].value) distinct[it->second] = c;
    }
    if (distinct.size() > width) {
      std::nth_element(distinct.begin(), distinct.begin() + static_cast<long>(width), distinct.end(), byValue);
      distinct.resize(width);
    }
    return distinct;
  }

  // A game that ends: kept when it beats the best so far, its moves traced back through the layers.
  void offer(const ScoreState& score, int nextMove, const std::vector<std::vector<Step>>& steps,
             std::optional<Step> last) {
    SolverResult result;
    result.score = score;
    result.stonesLaid = stonesBefore_ + (nextMove - firstMove_);
    result.finalScore = finalScoreFor(score, result.stonesLaid);
    if (found_ && !better(result, best_)) return;
    if (last) {
      result.moves.resize(steps.size() + 1);
      Step step = *last;
      for (int layer = static_cast<int>(steps.size()); layer >= 0; --layer) {
        result.moves[layer] = Square{boardSquares()[step.square].column, boardSquares()[step.square].row};
        if (layer > 0) step = steps[layer - 1][step.parent];
      }
    }
    best_ = std::move(result);
    found_ = true;
  }

  Weights weights_;
  Clock::time_point deadline_;
  const SolveOptions& options_;
  Deal deal_;
  int firstMove_;
  int stonesBefore_;  // stones on the board at the start, passed ones not among them
  Node start_;
  std::vector<std::vector<StoneCode>> toCome_;
  SolverResult best_;
  bool found_ = false;
};

// Beams of growing width until the time is up: each pass twice as wide as the one before, or as
// wide as the time left allows; when that is no wider, the passes go on with other weights, so
// the whole time is used; a pass still running at the deadline is abandoned.
SolverResult searchUntil(const GamePosition& position, int weightSet, Clock::time_point deadline,
                         const SolveOptions& options) {
  constexpr int kSets = static_cast<int>(std::size(kWeightSets));
  SolverResult best = unsearched(position);
  size_t width = 8;
  for (int round = 0;; ++round) {
    BeamSearch search(position, kWeightSets[(weightSet + round) % kSets], deadline, options);
    for (;;) {
      const auto started = Clock::now();
      const bool finished = search.run(width);
      if (search.found() && better(search.best(), best)) best = search.best();
      if (!finished) return best;
      if (options.maxWidth != 0) {
        if (width >= options.maxWidth) return best;
        width = std::min(options.maxWidth, width * 2);
        continue;
      }
      const double took = std::max(1e-6, std::chrono::duration<double>(Clock::now() - started).count());
      const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
      const double affordable = left / took * static_cast<double>(width) * 0.9;
      if (affordable < 8) return best;
      const bool wider = affordable > static_cast<double>(width);
      width = static_cast<size_t>(std::min(2.0 * static_cast<double>(width), affordable));
      if (!wider) break;
    }
  }
}

}  // namespace

SolverResult solve(const GamePosition& position, const SolveOptions& options) {
  const auto deadline = Clock::now() + options.budget;
  const int threads = options.betweenLayers ? 1 : std::clamp(options.threads, 1, 2);
  std::vector<SolverResult> results(threads);
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t)
    workers.emplace_back([&, t] { results[t] = searchUntil(position, t, deadline, options); });
  results[0] = searchUntil(position, 0, deadline, options);
  for (auto& worker : workers) worker.join();
  SolverResult best = results[0];
  for (const SolverResult& r : results)
    if (better(r, best)) best = r;
  return best;
}

SolverResult solve(const GamePosition& position, std::chrono::milliseconds budget, int threads,
                   const std::atomic<bool>* stop) {
  SolveOptions options;
  options.budget = budget;
  options.threads = threads;
  options.stop = stop;
  return solve(position, options);
}

SolverResult playGreedy(const GamePosition& position) {
  GamePosition played = position;
  SolverResult result;
  for (;;) {
    float bestPoints = -1;
    Square bestSquare{};
    for (const Square& square : played.legalSquares()) {
      GamePosition tried = played;
      tried.lay(square);
      const float points = tried.score().score - played.score().score;
      if (points > bestPoints) {
        bestPoints = points;
        bestSquare = square;
      }
    }
    if (bestPoints < 0) break;
    played.lay(bestSquare);
    result.moves.push_back(bestSquare);
  }
  result.score = played.score();
  result.stonesLaid = played.stonesOnBoard();
  result.finalScore = played.finalScore();
  return result;
}

}  // namespace lap
