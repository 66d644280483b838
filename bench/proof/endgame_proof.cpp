// Whether a game's opening allows more Zavevos than the game made: the stones before a given one
// stay where the game laid them (or passed them on), every later stone is free, and an exact model
// of the rules asks a SAT solver for a game with at least one Zavevo more.
//
// The model, by stone t (from the given one to the 72nd) and square q free at that point:
// - x(t, q): stone t is laid on q; a stone on no square is passed on;
// - whether q holds a stone, a stone of a pattern, of a symbol or of a code before stone t comes:
//   chains over the stones, one new variable where a stone of that class may be laid on q;
// - each square takes one stone at most, each stone one square at most;
// - stone t on q only where the rules take it: no neighbour that matches it in nothing, and for the
//   neighbours' types (empty, the same stone, the same pattern only, the same symbol only) no
//   combination the rules refuse, each refused combination one clause (asked of the rules
//   themselves);
// - a Zavevo: a stone laid on an inner square with its four neighbours taken; at least Z + 1 of
//   them, counting those of the fixed stones (a sequential counter).
//
// Usage: endgame_proof [--seconds N] [--solver NAME] [--more K] GAME.lpd FIRST
//   GAME.lpd   a game file (lapidora --solve N --out FILE, or the solver benchmark's files)
//   FIRST      the first free stone, 8-72
//   --seconds  the SAT solver's time limit (default 600)
//   --solver   cadical (the default) or kissat: Debian's packages of the same names
//              (apt-get install cadical)
//   --more     asks for K Zavevos more than the game made (default 1); with 0 the game itself
//              is one answer, a check of the model
// It prints "no better game with this opening", or the game found with its Zavevos and final
// score (checked by replaying it by the game's rules), or "undecided" when the time ran out.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "formats/saved_game_format.h"
#include "game/position.h"
#include "game/rules.h"

namespace {

using lap::kColumns;
using lap::kRows;
using lap::kStones;
using lap::Square;
using lap::StoneCode;

constexpr int kSquares = kColumns * kRows;

// The clauses in DIMACS form, variables numbered from 1.
class Formula {
 public:
  int newVariable() { return ++variables_; }
  void add(std::vector<int> clause) { clauses_.push_back(std::move(clause)); }
  int variables() const { return variables_; }
  void write(std::ostream& out) const {
    out << "p cnf " << variables_ << ' ' << clauses_.size() << '\n';
    for (const auto& clause : clauses_) {
      for (int literal : clause) out << literal << ' ';
      out << "0\n";
    }
  }
  // v = a or b.
  int orOf(int a, int b) {
    const int v = newVariable();
    add({-v, a, b});
    add({v, -a});
    add({v, -b});
    return v;
  }

 private:
  int variables_ = 0;
  std::vector<std::vector<int>> clauses_;
};

// A literal that is a constant: true or false, or a variable.
struct Literal {
  enum Kind { False, True, Variable } kind = False;
  int variable = 0;
  static Literal of(bool value) { return {value ? True : False, 0}; }
  static Literal var(int v) { return {Variable, v}; }
};

// Whether a square holds a stone of a class (any, a pattern, a symbol, a code), as a literal that
// grows along the stones.
struct Holdings {
  std::array<Literal, kSquares> any{};
  std::array<std::array<Literal, kSquares>, 10> pattern{};     // by pattern part / 10, 1-9
  std::array<std::array<Literal, kSquares>, 10> symbol{};      // by symbol, 1-9
  std::array<std::array<Literal, kSquares>, 100> code{};       // by code, 11-99
};

// A clause of literals that may be constants: nothing when one is true, false ones left out.
void addClause(Formula& formula, const std::vector<std::pair<Literal, bool>>& literals) {
  std::vector<int> clause;
  for (const auto& [literal, positive] : literals) {
    if (literal.kind == Literal::Variable) clause.push_back(positive ? literal.variable : -literal.variable);
    else if ((literal.kind == Literal::True) == positive) return;
  }
  formula.add(clause);
}

Literal grow(Formula& formula, Literal held, int laid) {
  if (held.kind == Literal::True) return held;
  if (held.kind == Literal::False) return Literal::var(laid);
  return Literal::var(formula.orOf(held.variable, laid));
}

// A neighbour's type to the stone laid: empty, the same stone, same pattern only, same symbol only.
enum Type { kEmpty, kSame, kPatternOnly, kSymbolOnly, kTypes };

// Whether the rules take a stone with neighbours of these types.
bool rulesTake(const std::vector<Type>& types) {
  lap::NeighbourCounts counts;
  for (Type type : types) {
    if (type == kEmpty) continue;
    ++counts.occupied;
    counts.samePattern += type == kSame || type == kPatternOnly;
    counts.sameSymbol += type == kSame || type == kSymbolOnly;
    counts.patternOnly += type == kPatternOnly;
    counts.symbolOnly += type == kSymbolOnly;
  }
  return lap::decidePlacement(counts) != lap::MatchKind::None;
}

struct Model {
  Formula formula;
  // x(t, q) by stone and square; 0 where the square is taken before the first free stone.
  std::vector<std::array<int, kSquares>> laid;
};

int squareIndex(int column, int row) { return row * kColumns + column; }

Model buildModel(const lap::GamePosition& opening, int wanted) {
  Model model;
  Formula& f = model.formula;
  const lap::Deal& deal = opening.deal();
  const int first = opening.moveNumber();
  Holdings held;
  for (int q = 0; q < kSquares; ++q) {
    const StoneCode code = opening.board().at(q % kColumns, q / kColumns);
    held.any[q] = Literal::of(code != 0);
    for (int p = 1; p <= 9; ++p) held.pattern[p][q] = Literal::of(code != 0 && lap::patternPartOf(code) == 10 * p);
    for (int s = 1; s <= 9; ++s) held.symbol[s][q] = Literal::of(code != 0 && lap::symbolOf(code) == s);
    for (int c = 11; c < 100; ++c) held.code[c][q] = Literal::of(code == c);
  }
  // The refused combinations of neighbour types, for 2, 3 and 4 neighbours on the board.
  std::array<std::vector<std::vector<Type>>, 5> refused;
  for (int sides = 2; sides <= 4; ++sides) {
    int combinations = 1;
    for (int i = 0; i < sides; ++i) combinations *= kTypes;
    for (int c = 0; c < combinations; ++c) {
      std::vector<Type> types;
      for (int i = 0, rest = c; i < sides; ++i, rest /= kTypes) types.push_back(static_cast<Type>(rest % kTypes));
      if (!rulesTake(types)) refused[sides].push_back(types);
    }
  }
  std::vector<int> zavevoStones;
  model.laid.resize(kStones + 1);
  for (int t = first; t <= kStones; ++t) {
    const StoneCode code = deal[t];
    const int pattern = lap::patternPartOf(code) / 10, symbol = lap::symbolOf(code);
    std::vector<int> squaresOfStone;
    std::vector<int> zavevoSquares;
    for (int q = 0; q < kSquares; ++q) {
      if (held.any[q].kind == Literal::True) continue;
      const int x = f.newVariable();
      model.laid[t][q] = x;
      squaresOfStone.push_back(x);
      // Not on a square taken before it.
      addClause(f, {{Literal::var(x), false}, {held.any[q], false}});
      const int column = q % kColumns, row = q / kColumns;
      std::vector<int> neighbours;
      for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        if (lap::isOnBoard(column + dc, row + dr)) neighbours.push_back(squareIndex(column + dc, row + dr));
      // No neighbour that matches it in nothing.
      for (int r : neighbours)
        addClause(f, {{Literal::var(x), false},
                      {held.any[r], false},
                      {held.pattern[pattern][r], true},
                      {held.symbol[symbol][r], true}});
      // No refused combination of types: each clause says some neighbour is not of its type.
      for (const auto& types : refused[neighbours.size()]) {
        std::vector<std::pair<Literal, bool>> clause{{Literal::var(x), false}};
        for (size_t i = 0; i < neighbours.size(); ++i) {
          const int r = neighbours[i];
          const Literal same = held.code[code][r];
          switch (types[i]) {
            case kEmpty: clause.push_back({held.any[r], true}); break;
            case kSame: clause.push_back({same, false}); break;
            case kPatternOnly:
              clause.push_back({held.pattern[pattern][r], false});
              clause.push_back({same, true});
              break;
            case kSymbolOnly:
              clause.push_back({held.symbol[symbol][r], false});
              clause.push_back({same, true});
              break;
            case kTypes: break;
          }
        }
        addClause(f, clause);
      }
      if (neighbours.size() == 4 && lap::isInnerSquare(column, row)) {
        const int zavevo = f.newVariable();
        addClause(f, {{Literal::var(zavevo), false}, {Literal::var(x), true}});
        for (int r : neighbours) addClause(f, {{Literal::var(zavevo), false}, {held.any[r], true}});
        zavevoSquares.push_back(zavevo);
      }
    }
    // One square at most: a chain of "laid on an earlier square".
    int before = 0;
    for (int x : squaresOfStone) {
      if (before != 0) f.add({-x, -before});
      before = before == 0 ? x : f.orOf(before, x);
    }
    if (!zavevoSquares.empty()) {
      const int zavevo = f.newVariable();
      std::vector<int> clause{-zavevo};
      clause.insert(clause.end(), zavevoSquares.begin(), zavevoSquares.end());
      f.add(clause);
      zavevoStones.push_back(zavevo);
    }
    for (int q = 0; q < kSquares; ++q) {
      const int x = model.laid[t][q];
      if (x == 0) continue;
      held.any[q] = grow(f, held.any[q], x);
      held.pattern[pattern][q] = grow(f, held.pattern[pattern][q], x);
      held.symbol[symbol][q] = grow(f, held.symbol[symbol][q], x);
      held.code[code][q] = grow(f, held.code[code][q], x);
    }
  }
  // At least `wanted` of the stones are Zavevos: count[i][k] = at least k among the first i.
  const int n = static_cast<int>(zavevoStones.size());
  if (wanted > n) {
    f.add({});
    return model;
  }
  if (wanted <= 0) return model;
  std::vector<int> previous(static_cast<size_t>(wanted) + 1, 0);  // 0: false (k >= 1), k = 0 is true
  for (int i = 0; i < n; ++i) {
    std::vector<int> current(previous.size(), 0);
    for (int k = 1; k <= wanted; ++k) {
      if (k > i + 1) break;
      const int v = f.newVariable();
      // v -> previous[k] or (z_i and previous[k - 1])
      const int z = zavevoStones[i];
      if (k == 1) {
        if (previous[1] != 0) f.add({-v, previous[1], z});
        else f.add({-v, z});
      } else {
        std::vector<int> either{-v, z};
        if (previous[k] != 0) either.push_back(previous[k]);
        f.add(either);
        std::vector<int> earlier{-v, previous[k - 1]};
        if (previous[k] != 0) earlier.push_back(previous[k]);
        f.add(earlier);
      }
      current[k] = v;
    }
    previous = current;
  }
  f.add({previous[wanted]});
  return model;
}

// Runs the solver on the formula; the values of the variables when it found a model.
enum class Answer { Satisfiable, Unsatisfiable, Unknown };
Answer runSolver(const std::string& solver, int seconds, const std::string& cnf, std::vector<bool>& values) {
  const std::string limit = solver == "kissat" ? "--time=" + std::to_string(seconds) : "-t " + std::to_string(seconds);
  const std::string command = solver + " -q " + limit + " " + cnf;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return Answer::Unknown;
  Answer answer = Answer::Unknown;
  char buffer[1 << 16];
  std::string line;
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
    line = buffer;
    if (line.rfind("s SATISFIABLE", 0) == 0) answer = Answer::Satisfiable;
    else if (line.rfind("s UNSATISFIABLE", 0) == 0) answer = Answer::Unsatisfiable;
    else if (line.rfind("v ", 0) == 0) {
      std::istringstream in(line.substr(2));
      int literal;
      while (in >> literal)
        if (literal > 0) {
          if (static_cast<size_t>(literal) >= values.size()) values.resize(static_cast<size_t>(literal) + 1);
          values[static_cast<size_t>(literal)] = true;
        }
    }
  }
  pclose(pipe);
  return answer;
}

int usage() {
  std::fprintf(stderr,
               "usage: endgame_proof [--seconds N] [--solver cadical|kissat] [--more K] GAME.lpd FIRST\n"
               "  keeps the stones before FIRST (8-72) where the game laid them and asks the SAT solver\n"
               "  (Debian's cadical, the default, or kissat: apt-get install cadical) for a game with K\n"
               "  (default 1) Zavevos more, within N seconds (default 600)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 600, more = 1;
  std::string solver = "cadical";
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if ((argument == "--seconds" || argument == "--solver" || argument == "--more") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (argument == "--seconds") seconds = std::atoi(value.c_str());
      else if (argument == "--more") more = std::atoi(value.c_str());
      else solver = value;
    } else {
      arguments.push_back(argument);
    }
  }
  if (arguments.size() != 2) return usage();
  const std::string path = arguments[0];
  const int first = std::atoi(arguments[1].c_str());
  if (first < lap::kFirstMove + 1 || first > kStones || seconds <= 0 || more < 0 ||
      (solver != "cadical" && solver != "kissat"))
    return usage();
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto loaded = lap::parseSavedGame(text);
  if (!loaded) {
    std::fprintf(stderr, "endgame_proof: %s is no game file\n", path.c_str());
    return 1;
  }
  for (int i = 1; i <= kStones; ++i)
    if (loaded->deal[i] < 11 || loaded->deal[i] > 99 || lap::symbolOf(loaded->deal[i]) == 0) {
      std::fprintf(stderr, "endgame_proof: %s has a stone code out of 11-99\n", path.c_str());
      return 1;
    }
  const lap::GamePosition start = lap::GamePosition::start(loaded->deal);
  const std::vector<Square> moves(loaded->replay.begin() + lap::kFirstMove, loaded->replay.begin() + lap::kLastMove);
  lap::GamePosition game = start, opening = start;
  std::vector<Square> kept;
  for (const Square& move : moves) {
    const bool passed = move == lap::kPassedSquare || move == Square{};
    if (game.moveNumber() < first) {
      kept.push_back(passed ? lap::kPassedSquare : move);
      if (passed) opening.pass();
      else opening.lay(move);
    }
    if (passed) game.pass();
    else game.lay(move);
  }
  while (game.hasCurrentStone()) game.pass();
  const int zavevos = game.score().matchCounters[3];
  const int wanted = zavevos + more - opening.score().matchCounters[3];
  std::printf("%s: %d Zavevos, final score %.0f; stones %d-72 free, asking for %d Zavevos\n", path.c_str(), zavevos,
              static_cast<double>(game.finalScore()), first, zavevos + more);
  Model model = buildModel(opening, wanted);
  char cnf[] = "/tmp/endgame_proof_XXXXXX";
  const int descriptor = mkstemp(cnf);
  if (descriptor < 0) return 1;
  close(descriptor);
  {
    std::ofstream out(cnf);
    model.formula.write(out);
  }
  std::vector<bool> values(static_cast<size_t>(model.formula.variables()) + 1, false);
  const Answer answer = runSolver(solver, seconds, cnf, values);
  std::remove(cnf);
  if (answer == Answer::Unknown) {
    std::printf("undecided within %d s\n", seconds);
    return 3;
  }
  if (answer == Answer::Unsatisfiable) {
    std::printf(more > 0 ? "no better game with this opening\n" : "no game with this opening\n");
    return 0;
  }
  lap::GamePosition better = opening;
  std::vector<Square> found = kept;
  for (int t = opening.moveNumber(); t <= kStones; ++t) {
    Square square = lap::kPassedSquare;
    for (int q = 0; q < kSquares; ++q)
      if (model.laid[t][q] != 0 && values[static_cast<size_t>(model.laid[t][q])]) square = {q % kColumns, q / kColumns};
    if (square == lap::kPassedSquare) better.pass();
    else if (!better.lay(square)) {
      std::printf("the model's game breaks the rules at stone %d\n", t);
      return 1;
    }
    found.push_back(square);
  }
  std::printf("%s: %d Zavevos, final score %.0f\nmoves:", more > 0 ? "a better game" : "a game",
              better.score().matchCounters[3],
              static_cast<double>(better.finalScore()));
  for (const Square& s : found) {
    if (s == lap::kPassedSquare) std::printf(" pass");
    else std::printf(" %d,%d", s.column, s.row);
  }
  std::printf("\n");
  return 10;
}
