/*
 * Checks proveGame against one solver game of 183 that is built once. Its saved text, copies
 * stopped early or with take-backs, and edited copies must either prove to the expected final
 * score, Zavevos, stones on the board and take-backs, or be refused with a reason holding a given
 * phrase. Further tests check that passing the last stones counts as ending the game there, that a
 * proved game rebuilt as a stored file proves the same again, and how moves read as text.
 */
#include "server/game_proof.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/kept_game.h"
#include "formats/lines.h"
#include "random_games.h"
#include "server/move_text.h"
#include "solver/solved_game.h"
#include "solver/solver.h"

namespace lap::server {
namespace {

// The text with line `number` (from 1) replaced.
std::string withLine(const std::string& text, size_t number, const std::string& line) {
  // lines.at throws when `number` is 0 or beyond the last line. Every joined line ends in CRLF,
  // even if the last one did not.
  std::vector<std::string> lines = splitLines(text);
  lines.at(number - 1) = line;
  std::string joined;
  for (const std::string& each : lines) joined += each + "\r\n";
  return joined;
}

// The first `count` lines of the text.
std::string firstLines(const std::string& text, size_t count) {
  const std::vector<std::string> lines = splitLines(text);
  std::string joined;
  // Stops at `count` lines or at the end of the text, whichever comes first.
  for (size_t i = 0; i < count && i < lines.size(); ++i) joined += lines[i] + "\r\n";
  return joined;
}

// The solver's game of 183: every stone laid.
struct SolvedGame {
  GamePosition start = numberedGame(183);
  SolverResult result;
  SolvedGame() {
    SolveOptions options;
    // A fixed position count with one thread gives the same game on every run, so the expected
    // values below stay stable.
    options.positions = 20000;
    options.threads = 1;
    result = solve(start, options);
  }
  // The game as the client sends it, stopped after the first `moves` moves.
  std::string stoppedAfter(size_t moves, GamePosition* played = nullptr) const {
    GamePosition position = start;
    // `moves` must not exceed the solver's move count, because the iterator arithmetic is
    // unchecked.
    position.replay(std::vector<Square>(result.moves.begin(), result.moves.begin() + moves));
    if (played != nullptr) *played = position;
    return gameText(183, position);
  }
};

const SolvedGame& solved() {
  // Built on first use and shared, so the solve runs once for all tests here.
  static const SolvedGame game;
  return game;
}

struct Accepted {
  float finalScore;
  int zavevos;
  int stonesOnBoard;
  int takeBacks;
};

struct ProofCase {
  const char* what;
  std::string text;
  std::optional<Accepted> accepted;  // nothing: refused
  const char* reasonHas = "";
};

std::vector<ProofCase> proofCases() {
  const SolvedGame& game = solved();
  const SolverResult& result = game.result;
  std::vector<ProofCase> cases;

  const std::string whole = solvedGameFile(183, game.start, result);
  cases.push_back({"the solver's whole game, as the game saves it", whole,
                   Accepted{result.finalScore, result.score.matchCounters[3], result.stonesLaid, 0}});

  const GamePosition passing = randomGame(500, RandomPlay{3, 0.3});
  cases.push_back({"a random game that passes stones on", gameText(500, passing),
                   Accepted{passing.finalScore(), passing.score().matchCounters[3], passing.stonesOnBoard(), 0}});

  GamePosition at71, at72, at40;
  // Six starting stones plus 64 laid give the 70 stones expected below, with stone 71 next.
  // Likewise 65 moves leave stone 72 next and 33 leave stone 40 next.
  const std::string stopped71 = game.stoppedAfter(64, &at71);
  const std::string stopped72 = game.stoppedAfter(65, &at72);
  const std::string stopped40 = game.stoppedAfter(33, &at40);
  // The expected final score is the board score plus the end bonus that the case name gives.
  cases.push_back({"ended by F10 at stone 71: 100 more", stopped71,
                   Accepted{at71.score().score + 100, at71.score().matchCounters[3], 70, 0}});
  cases.push_back({"ended by F10 at stone 72: 500 more", stopped72,
                   Accepted{at72.score().score + 500, at72.score().matchCounters[3], 71, 0}});
  cases.push_back({"ended by F10 at stone 40: nothing more", stopped40,
                   Accepted{at40.score().score, at40.score().matchCounters[3], 39, 0}});
  cases.push_back({"without lines 219-224, the moves the load replays", firstLines(stopped40, 218),
                   Accepted{at40.score().score, at40.score().matchCounters[3], 39, 0}});

  GamePosition takenBack = at40;
  // Two take-backs from 39 stones leave the 37 expected, and 2 is the take-back count.
  takenBack.takeBack();
  takenBack.takeBack();
  cases.push_back({"squares kept for redo after the next move do not count", gameText(183, takenBack),
                   Accepted{takenBack.finalScore(), takenBack.score().matchCounters[3], 37, 2}});
  cases.push_back({"take-backs from line 224", withLine(stopped40, 224, " 7 =Take-backs"),
                   Accepted{at40.score().score, at40.score().matchCounters[3], 39, 7}});

  const float score = result.score.score;
  // A score one above the true board score is refused.
  cases.push_back({"a forged score", withLine(whole, 145, " " + std::to_string(static_cast<long>(score) + 1) + " =Score"),
                   std::nullopt, "is not the"});
  cases.push_back({"the end bonus written into the score",
                   withLine(whole, 145, " " + std::to_string(static_cast<long>(score) + 1000) + " =Score"), std::nullopt,
                   "is not the"});
  // Move 10 (lines 19-20) onto the square of the fifth starting stone.
  cases.push_back({"a stone on a taken square", withLine(withLine(whole, 19, " 5 "), 20, " 3 "), std::nullopt,
                   "stone 10 cannot be laid on column 5, row 3: that square is taken"});
  cases.push_back({"a stone off the board", withLine(whole, 13, " 12 "), std::nullopt, "off the board"});
  cases.push_back({"a stone touching nothing", withLine(withLine(whole, 13, " 2 "), 14, " 2 "), std::nullopt,
                   "stone 7 cannot be laid on column 2, row 2: it touches no stone there"});
  cases.push_back({"a truncated file", firstLines(whole, 100), std::nullopt, "not a whole saved game"});
  cases.push_back({"a file without its Game number", firstLines(whole, 217), std::nullopt, "not a whole saved game"});
  cases.push_back({"nothing at all", "", std::nullopt, "not a whole saved game"});
  cases.push_back({"another game's number", withLine(whole, 218, " 184 =Game number"), std::nullopt,
                   "not those of game 184"});
  const std::vector<std::string> lines = splitLines(whole);
  cases.push_back({"two dealt stones swapped",
                   withLine(withLine(whole, 150, lines[160]), 161, lines[149]), std::nullopt, "not those of game 183"});
  cases.push_back({"no Game number", withLine(whole, 218, " 0 =Game number"), std::nullopt, "above 0"});
  cases.push_back({"a negative Game number", withLine(whole, 218, "-183 =Game number"), std::nullopt, "above 0"});
  // 80 as the next move number lies beyond the game's stones, and the proof refuses it.
  cases.push_back({"a next move beyond the game", withLine(whole, 223, " 80 =Move number next"), std::nullopt,
                   "next move number"});
  cases.push_back({"negative take-backs", withLine(stopped40, 224, "-1 =Take-backs"), std::nullopt, "take-backs"});
  return cases;
}

TEST(GameProof, StoresWhatReplaysAndRefusesTheRest) {
  ASSERT_EQ(solved().result.stonesLaid, kStones) << "the fixture needs a game with every stone laid";
  // The two swapped lines must differ, or the swap would leave the text unchanged and that refusal
  // case could not hold.
  ASSERT_NE(splitLines(solved().stoppedAfter(64))[149], splitLines(solved().stoppedAfter(64))[160]);
  for (const ProofCase& test : proofCases()) {
    // The result holds either a ProvedGame or a Refused with its reason.
    const Checked<ProvedGame> proof = proveGame(test.text);
    if (test.accepted) {
      const auto* game = std::get_if<ProvedGame>(&proof);
      // An unexpected refusal prints its reason.
      ASSERT_NE(game, nullptr) << test.what << ": " << std::get<Refused>(proof).reason;
      EXPECT_EQ(game->finalScore, test.accepted->finalScore) << test.what;
      EXPECT_EQ(game->zavevos, test.accepted->zavevos) << test.what;
      EXPECT_EQ(game->stonesOnBoard, test.accepted->stonesOnBoard) << test.what;
      EXPECT_EQ(game->takeBacks, test.accepted->takeBacks) << test.what;
    } else {
      const auto* refused = std::get_if<Refused>(&proof);
      ASSERT_NE(refused, nullptr) << test.what << " was taken";
      // The default reasonHas of "" matches any reason.
      EXPECT_NE(refused->reason.find(test.reasonHas), std::string::npos) << test.what << ": " << refused->reason;
    }
  }
}

TEST(GameProof, APassAtTheEndIsTheGameEndedThere) {
  GamePosition ended;
  solved().stoppedAfter(50, &ended);
  GamePosition passed = ended;
  while (passed.hasCurrentStone()) passed.pass();
  const auto early = std::get<ProvedGame>(proveGame(gameText(183, ended)));
  const auto late = std::get<ProvedGame>(proveGame(gameText(183, passed)));
  EXPECT_EQ(movesText(early.moves), movesText(late.moves));
  EXPECT_EQ(early.finalScore, late.finalScore);
}

TEST(GameProof, TheStoredGameFileProvesTheSameGame) {
  // RandomPlay here is seed 9, pass chance 0.2, 50 moves and 4 take-backs.
  const GamePosition played = randomGame(77, RandomPlay{9, 0.2, 50, 4});
  const auto proved = std::get<ProvedGame>(proveGame(gameText(77, played)));
  // The moves make a round trip through text before the stored file is built.
  const auto moves = movesFromText(movesText(proved.moves));
  ASSERT_TRUE(moves.has_value());
  // gameFileText rebuilds a whole file from moves and take-backs. It gives nothing when the moves
  // do not fit the game's deal, as checked below.
  const auto file = gameFileText(77, *moves, proved.takeBacks);
  ASSERT_TRUE(file.has_value());
  const auto again = std::get<ProvedGame>(proveGame(*file));
  EXPECT_EQ(movesText(again.moves), movesText(proved.moves));
  EXPECT_EQ(again.finalScore, played.finalScore());
  // The four take-backs of the random game survive both proofs.
  EXPECT_EQ(again.takeBacks, 4);
  EXPECT_FALSE(gameFileText(78, *moves, 0).has_value()) << "the moves of game 77 are not a game of 78";
}

TEST(MoveText, ReadsBackOnlyMovesOnTheBoard) {
  const std::vector<Square> moves = {{0, 0}, kPassedSquare, {11, 7}, {5, 3}};
  // Each square takes two characters, a column letter and a row digit, so {11, 7} is L7, {5, 3} is
  // F3 and a pass is "--".
  EXPECT_EQ(movesText(moves), "A0--L7F3");
  EXPECT_EQ(movesFromText("A0--L7F3"), moves);
  // Refused in turn: an odd length, column M, row 8, a lower-case letter, half a pass, and 67
  // moves of two characters each.
  const std::vector<std::string> bad = {"A", "M0", "A8", "a0", "-A", std::string(2 * 67, 'A')};
  for (const std::string& text : bad) EXPECT_FALSE(movesFromText(text).has_value()) << text;
}

}  // namespace
}  // namespace lap::server
