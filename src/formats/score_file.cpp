#include "formats/score_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "formats/lines.h"
#include "formats/number_text.h"

namespace lap {

namespace {

void moveTo(std::string& line, size_t column) {
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

}  // namespace

std::string formatScoreEntry(const std::string& name, const std::string& date, int zavevos, int takeBacks,
                             float gameNumber, float score) {
  std::string line = name.substr(0, 12);
  moveTo(line, 15);
  line += date;
  moveTo(line, 29);
  line += numberText(static_cast<float>(zavevos));
  moveTo(line, 40);
  line += numberText(static_cast<float>(takeBacks));
  moveTo(line, 50);
  char digits[64];
  const double rounded = std::isfinite(score) ? std::nearbyint(std::fabs(static_cast<double>(score))) : 0;
  std::snprintf(digits, sizeof digits, "%7.0f", rounded);
  const std::string scoreText = digits;
  // The score ends at column 71; a longer one takes the blanks before column 65.
  const size_t start = 71 - scoreText.size();
  // A Game number too long for the room before the score is written in exponent form, so the
  // entry names the game it was.
  const std::string number = numberText(gameNumber);
  line += line.size() + number.size() <= start ? number : exponentNumberText(gameNumber);
  if (line.size() > start) line.resize(start);
  moveTo(line, start + 1);
  return line + scoreText;
}

double scoreValue(std::string_view line) {
  size_t digits = 0;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[line.size() - 1 - digits]))) ++digits;
  if (digits > 7) return readNumber(line.substr(line.size() - digits));
  return readNumber(line.size() > 7 ? line.substr(line.size() - 7) : line);
}

MergedScores mergeScore(const std::vector<std::string>& lines, const std::string& entry, float score) {
  MergedScores merged;
  bool written = false;
  for (const std::string& line : lines) {
    const double value = scoreValue(line);
    if (value == 0) {
      merged.lines.push_back(line);
      continue;
    }
    ++merged.ranked;
    if (value <= score && !written) {
      merged.lines.push_back(entry);
      written = true;
      merged.rank = merged.ranked;
    }
    merged.lines.push_back(line);
  }
  if (!written) {
    merged.lines.push_back(entry);
    merged.rank = merged.ranked + 1;
  }
  return merged;
}

bool isScoreEntry(std::string_view line) {
  constexpr size_t kDate = 14, kScoreEnd = 71;
  if (line.size() < kScoreEnd || !std::isdigit(static_cast<unsigned char>(line.back()))) return false;
  const std::string_view date = line.substr(kDate, 10);
  for (size_t i = 0; i < date.size(); ++i) {
    const bool dash = i == 2 || i == 5;
    if (dash ? date[i] != '-' : !std::isdigit(static_cast<unsigned char>(date[i]))) return false;
  }
  return true;
}

std::optional<std::vector<std::string>> scoreEntries(std::string_view text) {
  const std::vector<std::string> lines = splitLines(text);
  if (lines.size() < 2 || lines[0] != kScoreHeader || lines[1] != kScoreDashes) return std::nullopt;
  std::vector<std::string> entries;
  for (size_t i = 2; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (!isScoreEntry(lines[i])) return std::nullopt;
    entries.push_back(lines[i]);
  }
  return entries;
}

JoinedScores joinScores(std::vector<std::string> lines, const std::vector<std::string>& entries) {
  if (lines.empty()) lines = {kScoreHeader, kScoreDashes};
  JoinedScores joined;
  for (const std::string& entry : entries) {
    if (std::find(lines.begin(), lines.end(), entry) != lines.end()) continue;
    lines = mergeScore(lines, entry, static_cast<float>(scoreValue(entry))).lines;
    ++joined.added;
  }
  joined.lines = std::move(lines);
  return joined;
}

}  // namespace lap
