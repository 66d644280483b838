/*
 * Turns what a shared Hall of Fame server says into text the game shows. shareNews builds the
 * one-line CP437 report on a sent game. bestScoresOfPage parses the page's tab-separated text into
 * SharedScores, using bestScoresFailure to word its status line. latin1AsUtf8 goes the other way,
 * re-encoding a saved game's bytes for the server.
 */
#include "platform/net/shared_hall_news.h"

#include <cstdlib>
#include <vector>

#include "formats/cp437.h"
#include "formats/lines.h"
#include "formats/number_text.h"

namespace lap {

namespace {

// The text is CP437, one byte a character, so cutting the byte count at this size cuts characters.
constexpr size_t kNewsRoom = 79;

// The number sits mid-sentence, so any spaces numberText puts before or after it are cut.
std::string wholeNumber(double value) {
  std::string text = numberText(static_cast<float>(value));
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string shareNews(const ShareOutcome& outcome) {
  std::string line;
  switch (outcome.kind) {
    case ShareOutcome::Kind::Stored:
      line = "Shared Hall of Fame:";
      if (outcome.rank) line += " No. " + wholeNumber(*outcome.rank) + " for";
      line += " Game " + wholeNumber(outcome.game);
      if (outcome.par) line += ", the game of the day: par " + wholeNumber(*outcome.par);
      break;
    case ShareOutcome::Kind::Refused:
      line = "Shared Hall of Fame refused the game: " + utf8ToCp437(outcome.reason);
      break;
    case ShareOutcome::Kind::NotReached:
      line = "Shared Hall of Fame not reached: the game is sent at the next start";
      break;
    case ShareOutcome::Kind::NotKept:
      line = "Shared Hall of Fame: the game could not be kept for sending";
      break;
  }
  // Only a long refusal reason can push the line past the room; its end is cut.
  if (line.size() > kNewsRoom) line.resize(kNewsRoom);
  return line;
}

std::string bestScoresFailure(int status) {
  if (status == 0) return "The shared Hall of Fame cannot be reached";
  return "The shared Hall of Fame answered status " + std::to_string(status);
}

SharedScores bestScoresOfPage(std::string_view text) {
  SharedScores scores;
  const std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) return scores;
  // A first line that is no number gives strtol 0, read as not reached. Entries after a failure
  // line are still parsed.
  if (!lines.front().empty()) scores.failure = bestScoresFailure(static_cast<int>(std::strtol(lines.front().c_str(), nullptr, 10)));
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab = lines[i].find('\t'); tab != std::string::npos; tab = lines[i].find('\t', from)) {
      fields.push_back(lines[i].substr(from, tab - from));
      from = tab + 1;
    }
    fields.push_back(lines[i].substr(from));
    // Five tabs make six fields; any other count, an empty line included, is skipped. A field that
    // is no number reads as 0.
    if (fields.size() != 6) continue;
    const auto number = [](const std::string& field) { return std::strtod(field.c_str(), nullptr); };
    scores.entries.push_back({static_cast<int>(number(fields[0])), utf8ToCp437(fields[1]), static_cast<float>(number(fields[2])),
                              static_cast<int>(number(fields[3])), static_cast<float>(number(fields[4])), fields[5]});
  }
  return scores;
}

std::string latin1AsUtf8(std::string_view bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      // Each byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80
      // | 0x29).
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace lap
