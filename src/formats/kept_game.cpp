/*
 * Writes and reads the file that keeps a game in progress, and the short file that takes its place
 * once the game has ended. formatKeptGame builds a saved game from the position and adds four
 * lines. parseKeptGame reads the file back, replays its moves, and accepts it only when writing
 * the result again gives the same lines. The ended-game text is a mark line, optionally followed
 * by the score entry and then the count of equal entries.
 */
#include "formats/kept_game.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/lines.h"
#include "formats/number_text.h"
#include "formats/saved_game_format.h"
#include "formats/score_file.h"

namespace lap {

namespace {

constexpr size_t kKeptLines = 224;
constexpr size_t kScoreLine = 144;  // zero-based: line 145
constexpr size_t kGameNumberLine = 217;
constexpr size_t kTimerSettingLine = 218;
constexpr size_t kTimerStandingLine = 219;
constexpr size_t kBonusLine = 220;
constexpr size_t kMoveNumberLine = 222;
constexpr size_t kTakeBacksLine = 223;
// Lines from index 224 on exist only in files that keep the turn's switches; kKeptLines is the
// line count without them.
constexpr size_t kEasyModeLine = 224;
constexpr size_t kTimerStateLine = 225;
constexpr size_t kSavedTimerLine = 226;

constexpr std::string_view kEndedMark = "This game has ended.";
constexpr std::string_view kEntryLabel = "Score to rank: ";
constexpr std::string_view kSameBeforeLabel = "=Same entries before";

}  // namespace

std::string formatKeptGame(const KeptGame& game) {
  const GamePosition& position = game.position;
  SavedGame saved;
  for (int i = 1; i < kFirstMove; ++i) saved.placements[i] = position.placement(i);
  const std::vector<Square> moves = position.movesMade();
  for (size_t k = 0; k < moves.size(); ++k)
    saved.placements[kFirstMove + k] = moves[k] == kPassedSquare ? Square{0, 0} : moves[k];
  // From the current stone on, the squares of stones taken back, for redo, as a saved game keeps them.
  for (int i = position.moveNumber(); i <= kStones; ++i) saved.placements[i] = position.placement(i);
  for (int i = 1; i <= kStones; ++i) saved.deal[i] = position.deal()[i];
  saved.score = position.score().score;
  saved.gameNumber = game.gameNumber;
  saved.timerSetting = game.timerSetting;
  saved.timerStanding = game.timerStanding;
  saved.bonus = position.score().bonus;
  saved.bonusEarned = position.score().bonusEarned;
  saved.moveNumberNext = position.moveNumber();
  // Each extra line is a number as the screen writes it, followed by its label; Easy mode is
  // written as 1 or -1.
  auto line = [](float value, const char* name) { return numberText(value) + name + "\r\n"; };
  return formatSavedGame(saved) + line(static_cast<float>(position.takeBacks()), "=Take-backs") +
         line(game.easyMode ? 1.0f : -1.0f, "=Easy mode") + line(static_cast<float>(game.timerState), "=Timer state") +
         line(game.savedTimerSetting, "=Timer put aside");
}

int stonesLaid(const GamePosition& position) {
  int laid = 0;
  // Passes are moves too, but they lay no stone, so they are not counted.
  for (const Square& square : position.movesMade()) laid += square == kPassedSquare ? 0 : 1;
  return laid;
}

std::optional<KeptGame> parseKeptGame(std::string_view text) {
  const std::vector<std::string> lines = splitLines(text);
  if (lines.size() < kKeptLines) return std::nullopt;
  const auto loaded = parseSavedGame(text);
  const int next = wholeValue(readNumber(lines[kMoveNumberLine]), 0);
  const int takeBacks = wholeValue(readNumber(lines[kTakeBacksLine]), -1);
  if (!loaded || next < kFirstMove || next > kLastMove) return std::nullopt;
  // The stones must be those the Game number deals, as a shared Hall of Fame proves a game.
  const float gameNumber = static_cast<float>(readNumber(lines[kGameNumberLine]));
  if (!isDealOf(gameNumber, loaded->deal)) return std::nullopt;
  std::vector<Square> moves;
  for (int i = kFirstMove; i < next; ++i) {
    const Square square = loaded->replay[i];
    // A 0 0 square before the next move is a pass, turned into kPassedSquare for the replay.
    moves.push_back(square == Square{0, 0} ? kPassedSquare : square);
  }
  std::vector<Square> redoSquares;
  for (int i = next; i <= kStones; ++i)
    redoSquares.push_back(loaded->replay[i] == kPassedSquare ? Square{0, 0} : loaded->replay[i]);
  // resume replays the moves with the take-backs and the redo squares; when it yields nothing, the
  // file is refused.
  const auto position = GamePosition::resume(loaded->deal, moves, takeBacks, redoSquares);
  const auto value = [&](size_t line) { return static_cast<float>(readNumber(lines[line])); };
  // The score and Bonus the moves make again must be those written, or the file is not this game.
  if (!position || position->score().score != value(kScoreLine) || position->score().bonus != value(kBonusLine))
    return std::nullopt;
  KeptGame game{*position, gameNumber, value(kTimerSettingLine), value(kTimerStandingLine)};
  if (!std::isfinite(game.timerSetting) || !std::isfinite(game.timerStanding))
    return std::nullopt;
  // A file without the extra lines takes its time-limit state from the setting: a positive limit
  // is On, and zero or less is Off.
  game.timerState = game.timerSetting > 0 ? TimeLimit::On : TimeLimit::Off;
  // A file of 225 or 226 lines holds only part of the extra lines and is refused.
  if (lines.size() > kKeptLines && lines.size() <= kSavedTimerLine) return std::nullopt;
  if (lines.size() > kSavedTimerLine) {
    game.easyMode = readNumber(lines[kEasyModeLine]) > 0;
    const int state = wholeValue(readNumber(lines[kTimerStateLine]), 2);
    // Only the states -1, 0 and 1 are accepted.
    if (state < -1 || state > 1) return std::nullopt;
    game.timerState = static_cast<TimeLimit>(state);
    game.savedTimerSetting = value(kSavedTimerLine);
    if (!std::isfinite(game.savedTimerSetting)) return std::nullopt;
  }
  // The program writes every line one way, so a line written otherwise (a flipped bit, a blank gone)
  // is damage, not another game.
  const std::vector<std::string> written = splitLines(formatKeptGame(game));
  // Writing the game again must give at least as many lines, and every line read must equal the
  // one written there; a file without the extra lines is checked over its 224 lines only.
  if (written.size() < lines.size() || !std::equal(lines.begin(), lines.end(), written.begin())) return std::nullopt;
  return game;
}

// Only the start of the text is checked, so the two kinds of file can be told apart without a full
// parse.
bool isEndedGameText(std::string_view text) { return text.starts_with(kEndedMark); }

std::string formatEndedGame(const EndedGame& ended) {
  std::string text = std::string(kEndedMark) + "\r\n";
  if (ended.entry.empty()) return text;
  text.append(kEntryLabel).append(ended.entry).append("\r\n");
  if (ended.sameBefore)
    text.append(numberText(static_cast<float>(*ended.sameBefore))).append(kSameBeforeLabel).append("\r\n");
  return text;
}

std::optional<EndedGame> parseEndedGame(std::string_view text) {
  const std::vector<std::string> lines = splitLines(text);
  // Text with more than three lines, or with a first line other than the mark, is not an ended
  // game.
  if (lines.empty() || lines[0] != kEndedMark || lines.size() > 3) return std::nullopt;
  EndedGame ended;
  if (lines.size() == 1) return ended;
  if (!lines[1].starts_with(kEntryLabel)) return std::nullopt;
  ended.entry = lines[1].substr(kEntryLabel.size());
  if (!isScoreEntry(ended.entry)) return std::nullopt;
  if (lines.size() == 3) {
    // The third line must hold a whole number of 0 or more and end with its label.
    const int same = wholeValue(readNumber(lines[2]), -1);
    if (same < 0 || !lines[2].ends_with(kSameBeforeLabel)) return std::nullopt;
    ended.sameBefore = same;
  }
  return ended;
}

}  // namespace lap
