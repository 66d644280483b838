/*
 * Checks that a saved game's text is a real game and extracts the facts to rank. proveGame reads
 * the labelled lines, deals the game again from its Game number, and compares that deal with the
 * parsed one. It then replays the recorded moves through GamePosition and requires its score to
 * equal the score in the file. Finally it reads the optional take-backs and trims trailing passes
 * from the moves.
 */
#include "server/game_proof.h"

#include <cmath>
#include <string>

#include "formats/lines.h"
#include "formats/number_text.h"
#include "formats/saved_game_format.h"
#include "game/position.h"
#include "server/deal_key.h"
#include "server/numbers.h"

namespace lap::server {

namespace {

// Zero-based line numbers of the labelled lines.
constexpr size_t kScoreLine = 144;
// In the file, this is the 218th line.
constexpr size_t kGameNumberLine = 217;
constexpr size_t kMoveNumberLine = 222;
constexpr size_t kTakeBacksLine = 223;
constexpr int kMostTakeBacks = 32767;  // the game counts them in 16 bits

// The size check makes a short text count as unlabelled instead of indexing past its end.
bool labelled(const std::vector<std::string>& lines, size_t line, std::string_view label) {
  return line < lines.size() && lines[line].ends_with(label);
}

const char* refusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::OffBoard: return "that square is off the board";
    case Refusal::Occupied: return "that square is taken";
    case Refusal::NoNeighbour: return "it touches no stone there";
    case Refusal::Mismatch: return "it does not match its neighbours there";
    case Refusal::None: break;
  }
  // Refusal::None yields empty text; proveGame asks for a reason only after judgeLaying has found
  // a move illegal.
  return "";
}

Refused refusedMove(int stone, Square square, Refusal refusal) {
  return Refused{"stone " + std::to_string(stone) + " cannot be laid on column " + std::to_string(square.column) +
                 ", row " + std::to_string(square.row) + ": " + refusalText(refusal)};
}

// The moves the file records: up to the next move it writes, or as the load replays them.
Checked<std::vector<Square>> recordedMoves(const std::vector<std::string>& lines, const LoadedGame& loaded) {
  std::vector<Square> moves;
  if (!labelled(lines, kMoveNumberLine, "=Move number next")) {
    // Without the move-number line, the moves run from kFirstMove up to the first replay entry
    // that is {0, 0}.
    for (int stone = kFirstMove; stone <= kStones && loaded.replay[stone] != Square{0, 0}; ++stone)
      moves.push_back(loaded.replay[stone]);
    return moves;
  }
  const int next = wholeValue(readNumber(lines[kMoveNumberLine]), 0);
  // next itself is not a move: with next = kFirstMove + 3, the moves are three stones.
  if (next < kFirstMove || next > kLastMove) return Refused{"the next move number is not one of 7 to 73"};
  for (int stone = kFirstMove; stone < next; ++stone)
    moves.push_back(loaded.replay[stone] == Square{0, 0} ? kPassedSquare : loaded.replay[stone]);
  return moves;
}

}  // namespace

Checked<ProvedGame> proveGame(std::string_view text) {
  const std::vector<std::string> lines = splitLines(text);
  if (!labelled(lines, kGameNumberLine, "=Game number"))
    return Refused{"not a whole saved game: it has no Game number line (218)"};
  const auto loaded = parseSavedGame(text);
  ProvedGame proved;
  // The number is narrowed to float, as the game holds it, before the deal and key are made from
  // it.
  proved.gameNumber = static_cast<float>(readNumber(lines[kGameNumberLine]));
  // A random game (0) and a negative number deal whatever the generator holds: no proof of them.
  if (!dealsRepeatably(proved.gameNumber)) return Refused{"only Game numbers above 0 are ranked"};

  GamePosition position = numberedGame(proved.gameNumber);
  proved.deal = dealKey(position.deal());
  // The deal of a freshly dealt Game number must equal the one parsed from the file.
  if (!(loaded->deal == position.deal()))
    return Refused{"the stones dealt are not those of game " + plainNumber(proved.gameNumber)};
  auto moves = recordedMoves(lines, *loaded);
  if (const auto* refused = std::get_if<Refused>(&moves)) return *refused;
  for (const Square square : std::get<std::vector<Square>>(moves)) {
    if (square == kPassedSquare) {
      position.pass();
      continue;
    }
    // The stone number is taken before lay advances it, so the refusal names the stone that was
    // refused.
    const int stone = position.moveNumber();
    // Judging before laying makes an illegal move stop the proof with its reason, and the position
    // is never changed by it.
    const Judgement judgement = position.judgeLaying(square);
    if (!judgement.legal()) return refusedMove(stone, square, judgement.refusal);
    position.lay(square);
  }
  const float written = static_cast<float>(readNumber(lines[kScoreLine]));
  // The written score and the replayed score are both float and must match exactly.
  if (written != position.score().score)
    return Refused{"the file's score " + plainNumber(written) + " is not the " + plainNumber(position.score().score) +
                   " its moves make"};
  if (labelled(lines, kTakeBacksLine, "=Take-backs")) {
    // A line that gives no whole value falls back to -1, which the range check refuses; without
    // the line the count stays at 0.
    proved.takeBacks = wholeValue(readNumber(lines[kTakeBacksLine]), -1);
    if (proved.takeBacks < 0 || proved.takeBacks > kMostTakeBacks)
      return Refused{"the take-backs are not a count of 0 to 32767"};
  }

  proved.moves = position.movesMade();
  while (!proved.moves.empty() && proved.moves.back() == kPassedSquare) proved.moves.pop_back();
  proved.finalScore = position.finalScore();
  proved.zavevos = position.score().matchCounters[3];
  proved.stonesOnBoard = position.stonesOnBoard();
  return proved;
}

}  // namespace lap::server
