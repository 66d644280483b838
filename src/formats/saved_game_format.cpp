/*
 * Writes a saved game as lines of number text and reads the replay squares and the deal back from
 * such text. formatSavedGame writes, in order, each stone's column and row, the score, the deal
 * and the labelled settings. parseSavedGame reads only the square and deal lines, by their
 * position. Squares are checked with wholeValue, and deal codes are rounded and clamped.
 */
#include "formats/saved_game_format.h"

#include <cmath>

#include "formats/lines.h"
#include "formats/number_text.h"
#include "game/position.h"

namespace lap {

namespace {

// The square lines, the score line and the deal lines; the labelled lines after them are not read
// back.
constexpr size_t kLinesRead = 217;
constexpr double kCodeLimit = 1e9;

std::string line(float value, const char* label = "") { return numberText(value) + label + "\r\n"; }

}  // namespace

int wholeValue(double value, int fallback) {
  // Rejects NaN, infinities, fractions and magnitudes above 1e9, which keeps the int cast in
  // range: 3.0 gives 3, while 2.5 gives the fallback.
  if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > kCodeLimit) return fallback;
  return static_cast<int>(value);
}

bool isSavedGameName(std::string_view name) {
  // Empty names, a leading dot, either path separator and an embedded NUL each make the name fail.
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string formatSavedGame(const SavedGame& game) {
  std::string text;
  for (int i = 1; i <= kStones; ++i) {
    text += line(static_cast<float>(game.placements[i].column));
    text += line(static_cast<float>(game.placements[i].row));
  }
  text += line(game.score, "=Score");
  for (int i = 1; i <= kStones; ++i) text += line(static_cast<float>(game.deal[i]));
  text += line(game.gameNumber, "=Game number");
  text += line(game.timerSetting, "=Timer setting");
  text += line(game.timerStanding, "=Timer standing");
  text += line(game.bonus, "=Bonus setting");
  text += line(game.bonusEarned, "=Bonus earned");
  text += line(static_cast<float>(game.moveNumberNext), "=Move number next");
  return text;
}

std::optional<LoadedGame> parseSavedGame(std::string_view text) {
  const std::vector<std::string> lines = splitLines(text);
  if (lines.size() < kLinesRead) return std::nullopt;
  LoadedGame game;
  for (int i = 1; i <= kStones; ++i) {
    const int column = wholeValue(readNumber(lines[2 * i - 2]), -1);
    const int row = wholeValue(readNumber(lines[2 * i - 1]), -1);
    // A negative, fractional or unreadable coordinate puts the whole square off the board.
    game.replay[i] = column < 0 || row < 0 ? Square{-1, -1} : Square{column, row};
  }
  // A passed stone is written as 0 0, like a move never made; one with recorded moves after it
  // was passed on, and the replay passes it too.
  int lastRecorded = 0;
  for (int i = kFirstMove; i <= kStones; ++i)
    if (game.replay[i] != Square{0, 0}) lastRecorded = i;
  // If the last recorded stone is n, each 0 0 before n becomes passed, while those after n stay 0
  // 0 as never made.
  for (int i = kFirstMove; i < lastRecorded; ++i)
    if (game.replay[i] == Square{0, 0}) game.replay[i] = kPassedSquare;
  for (int i = 1; i <= kStones; ++i) {
    // The squares take two lines per stone and the score one, so deal entry i sits at index 144 +
    // i. Clamping to kCodeLimit before the cast keeps it in range, and a NaN or infinity gives 0.
    const double value = std::nearbyint(readNumber(lines[144 + i]));
    game.deal.at(i) = std::isfinite(value) ? static_cast<StoneCode>(std::fmax(-kCodeLimit, std::fmin(kCodeLimit, value))) : 0;
  }
  return game;
}

}  // namespace lap
