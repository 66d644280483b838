/*
 * Turns stones, squares and move outcomes into English sentences. outcomeWords and squareWords
 * build on stoneWords and squareName, while the local helpers supply trimmed numbers, counts of
 * matching sides and refusal reasons. Nothing here keeps state between calls.
 */
#include "formats/game_words.h"

#include <array>

#include "formats/number_text.h"

namespace lap {

namespace {

constexpr std::array<std::string_view, 6> kSymbolNames = {"square", "upright rectangle", "ellipse",
                                                          "triangle", "diamond", "cross"};

// A number as the screen writes it, without its blanks.
std::string plainNumber(float value) {
  const std::string text = numberText(value);
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  // numberText pads with blanks; they are cut from both ends, and a result of nothing but blanks
  // becomes "0".
  return first == std::string::npos ? "0" : text.substr(first, last - first + 1);
}

std::string sidesMatching(MatchKind kind) {
  // The match kind's numeric value is used as the count of matching sides: 1 gives "1 side
  // matches", 3 gives "3 sides match".
  const int sides = static_cast<int>(kind);
  return std::to_string(sides) + (sides == 1 ? " side matches" : " sides match");
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string refusalWords(Refusal refusal, Square square, const std::string& stone) {
  switch (refusal) {
    case Refusal::OffBoard: return "Not a square of the board.";
    case Refusal::Occupied: return "Refused: " + squareName(square) + " holds a stone.";
    case Refusal::NoNeighbour: return "Refused: no stone beside " + squareName(square) + ".";
    case Refusal::Mismatch: return "Refused: the " + stone + " does not match beside " + squareName(square) + ".";
    // None has no words, so it falls through to the empty string.
    case Refusal::None: break;
  }
  return "";
}

}  // namespace

std::string_view colourName(int colour) {
  static constexpr std::array<std::string_view, 16> names = {
      "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
      "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};
  // Only the low four bits are used, so any int names one of the 16 colours: 18 and 2 both give
  // "green".
  return names[static_cast<size_t>(colour & 15)];
}

std::string stoneWords(StoneCode stone, const StoneColours& colours) {
  if (stone == 0) return "no stone";
  const int symbol = symbolOf(stone);
  // A symbol outside 1 to 6 is called just "stone".
  const std::string shape = symbol >= 1 && symbol <= 6 ? std::string(kSymbolNames[static_cast<size_t>(symbol - 1)]) : "stone";
  switch (patternPartOf(stone)) {
    case 10: return std::string(colourName(colours.stone1)) + " " + shape;
    // In black and white the second fill has no colour to name, so it is called striped.
    case 20: return (colours.blackAndWhite ? std::string("striped") : std::string(colourName(colours.stone2))) + " " + shape;
    case 30: return shape + " with a centre box";
    case 40: return shape + " with a horizontal bar";
    case 50: return shape + " with a vertical bar";
    default: return "plain " + shape;
  }
}

std::string squareName(Square square) {
  // Square is zero-based; column 4, row 2 is named "row 3, column 5".
  std::string name = "row " + std::to_string(square.row + 1) + ", column " + std::to_string(square.column + 1);
  if (isEdgeSquare(square.column, square.row)) name += ", edge";
  return name;
}

std::string squareWords(const GamePosition& position, Square square, const StoneColours& colours) {
  const std::string name = squareName(square) + ": ";
  // A stone on the square is described and nothing about fitting is said.
  if (const StoneCode stone = position.board().at(square.column, square.row)) return name + stoneWords(stone, colours);
  if (!position.hasCurrentStone()) return name + "empty";
  const Judgement judgement = position.judge(square);
  if (judgement.legal()) return name + "empty, the stone fits here, " + sidesMatching(judgement.kind);
  // Refusals other than a mismatch, such as no stone beside the square, leave just "empty".
  if (judgement.refusal == Refusal::Mismatch) return name + "empty, the stone does not fit here";
  return name + "empty";
}

std::string outcomeWords(const Move& move, const Outcome& outcome, const GamePosition& after,
                         const StoneColours& colours) {
  const std::string stone = stoneWords(outcome.stone, colours);
  std::string words;
  switch (outcome.kind) {
    case Outcome::Kind::Laid: {
      const LaidStone& laid = outcome.laid;
      if (laid.kind == MatchKind::Zavevo) words = "Zavevo! ";
      // The stone's words open the sentence with a capital; an unscored stone says "no points.",
      // and exactly 1 point takes the singular.
      words += capitalised(stone) + " laid at " + squareName(laid.square) + ": " + sidesMatching(laid.kind) + ", " +
               (laid.scored ? plainNumber(laid.points) + (laid.points == 1 ? " point." : " points.") : "no points.");
      break;
    }
    // Refusals and the end return at once, without the closing words about the next stone.
    case Outcome::Kind::Refused: return refusalWords(outcome.refusal, move.square, stone);
    case Outcome::Kind::Passed: words = "Passed the " + stone + "."; break;
    case Outcome::Kind::TakenBack:
      // After a take-back, the current stone of the position is the one taken back: if a square
      // was emptied it is named, otherwise a pass was undone.
      words = outcome.emptied ? "Took back the " + stoneWords(after.currentStone(), colours) + " from " +
                                    squareName(*outcome.emptied) + "."
                              : "Took back the pass of the " + stoneWords(after.currentStone(), colours) + ".";
      break;
    case Outcome::Kind::Ended: return endWords(outcome.finalScore);
  }
  if (after.hasCurrentStone()) words += " Next: " + stoneWords(after.currentStone(), colours) + ".";
  else words += " No stones left: ENTER or F10 ends the game.";
  return words;
}

std::string endWords(float finalScore) { return "The game ends: final score " + plainNumber(finalScore) + "."; }

}  // namespace lap
