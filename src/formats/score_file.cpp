#include "formats/score_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <functional>
#include <optional>
#include <string_view>

#include "formats/lines.h"
#include "formats/number_text.h"

namespace lap {

namespace {

void moveTo(std::string& line, size_t column) {
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

// A set of lines, kept as views of them (they must outlive it), for a known most it holds.
class LineSet {
 public:
  explicit LineSet(size_t most) : slots_(std::bit_ceil(2 * most + 2)) {}
  // Puts the line in; false when it was there already.
  bool insert(std::string_view line) {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = std::hash<std::string_view>{}(line) & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot].data() == nullptr) {
        slots_[slot] = line;
        return true;
      }
      if (slots_[slot] == line) return false;
    }
  }

 private:
  std::vector<std::string_view> slots_;
};

// Indices from 0 of which some are marked, with the greatest marked index at or below a given one
// found in a few word operations: a bit for every index, and a bit for every word that has one.
class MarkedIndices {
 public:
  explicit MarkedIndices(size_t size) : words_((size + 63) / 64), summary_((words_.size() + 63) / 64) {}
  void mark(size_t index) {
    words_[index / 64] |= bit(index % 64);
    summary_[index / 4096] |= bit(index / 64 % 64);
  }
  std::optional<size_t> atOrBelow(size_t index) const {
    size_t word = index / 64;
    if (const uint64_t here = words_[word] & (bit(index % 64) | (bit(index % 64) - 1))) return word * 64 + highest(here);
    size_t group = word / 64;
    uint64_t marked = summary_[group] & (bit(word % 64) - 1);
    while (!marked) {
      if (group == 0) return std::nullopt;
      marked = summary_[--group];
    }
    word = group * 64 + highest(marked);
    return word * 64 + highest(words_[word]);
  }

 private:
  static uint64_t bit(size_t n) { return uint64_t{1} << n; }
  static size_t highest(uint64_t bits) { return 63 - static_cast<size_t>(std::countl_zero(bits)); }
  std::vector<uint64_t> words_;
  std::vector<uint64_t> summary_;
};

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

JoinedScores joinScores(std::vector<std::string> lines, const std::vector<std::string>& entries,
                        const JoinProgress& progress) {
  if (lines.empty()) lines = {kScoreHeader, kScoreDashes};
  // Every line by its number: the stored lines first, then the entries; the joined file is a
  // chain of them, from the first stored line on, and an entry put in is linked before a line.
  const size_t count = lines.size() + entries.size();
  constexpr uint32_t kNone = ~uint32_t{0};
  std::vector<uint32_t> next(count, kNone), previous(count, kNone);
  for (size_t line = 0; line + 1 < lines.size(); ++line) {
    next[line] = static_cast<uint32_t>(line + 1);
    previous[line + 1] = static_cast<uint32_t>(line);
  }
  uint32_t first = 0;
  uint32_t last = static_cast<uint32_t>(lines.size() - 1);
  LineSet present(count);
  for (size_t line = 0; line < lines.size(); ++line) present.insert(lines[line]);

  // An entry goes before the first ranked line whose score is lower or equal, which is the first
  // line whose running minimum (of the ranked scores from the top down to it) is: the running
  // minimum only falls down the file, so the first line of each minimum is all there is to keep,
  // and the one looked for is that of the greatest minimum at or below the entry's score. A line
  // put in before that first line has its own score as its minimum, is then the first of that
  // minimum, and leaves the minimum of every other line as it was.
  std::vector<std::pair<uint32_t, double>> storedMinimums;
  double minimum = std::numeric_limits<double>::infinity();
  for (size_t line = 0; line < lines.size(); ++line) {
    const double value = scoreValue(lines[line]);
    if (value == 0) continue;
    minimum = std::min(minimum, value);
    storedMinimums.emplace_back(static_cast<uint32_t>(line), minimum);
  }
  std::vector<double> values(entries.size());
  std::transform(entries.begin(), entries.end(), values.begin(), [](const std::string& entry) { return scoreValue(entry); });
  std::vector<double> minimums = values;
  for (const auto& [line, value] : storedMinimums) minimums.push_back(value);
  std::sort(minimums.begin(), minimums.end());
  minimums.erase(std::unique(minimums.begin(), minimums.end()), minimums.end());
  const auto indexOf = [&](double value) {
    return static_cast<size_t>(std::lower_bound(minimums.begin(), minimums.end(), value) - minimums.begin());
  };
  std::vector<uint32_t> firstOf(minimums.size(), kNone);
  MarkedIndices kept(minimums.size());
  for (const auto& [line, value] : storedMinimums) {
    const size_t index = indexOf(value);
    if (firstOf[index] != kNone) continue;
    firstOf[index] = line;
    kept.mark(index);
  }

  constexpr size_t kProgressEvery = 1 << 14;
  JoinedScores result;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (progress && i % kProgressEvery == 0) progress(i, entries.size());
    if (!present.insert(entries[i])) continue;
    const uint32_t line = static_cast<uint32_t>(lines.size() + i);
    const size_t index = indexOf(values[i]);
    const std::optional<size_t> at = kept.atOrBelow(index);
    if (at) {
      const uint32_t before = firstOf[*at];
      previous[line] = previous[before];
      next[line] = before;
      if (previous[before] != kNone) next[previous[before]] = line;
      else first = line;
      previous[before] = line;
    } else {
      previous[line] = last;
      next[last] = line;
      last = line;
    }
    if (values[i] != 0) {
      firstOf[index] = line;
      kept.mark(index);
    }
    ++result.added;
  }
  if (progress) progress(entries.size(), entries.size());
  result.lines.reserve(lines.size() + static_cast<size_t>(result.added));
  for (uint32_t line = first; line != kNone; line = next[line]) {
    if (line < lines.size()) result.lines.push_back(std::move(lines[line]));
    else result.lines.push_back(entries[line - lines.size()]);
  }
  return result;
}

}  // namespace lap
