/*
 * Checks the placement rules and scoring. countNeighbours gathers what a stone shares with the
 * stones on its four sides, and decidePlacement turns those counts into a MatchKind. scoreMatch
 * then adds a match to a ScoreState: it raises the score, a per-kind counter, the bonus and the
 * Zavevo table value.
 */
#include "game/rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace lap {
namespace {

// Stone 23 on (5, 3) with the given neighbours (left, right, above, below; 0 = empty).
MatchKind kindWith(std::vector<StoneCode> neighbours, StoneCode stone = 23) {
  Board board;
  const Square sides[4] = {{4, 3}, {6, 3}, {5, 2}, {5, 4}};
  // A shorter list fills the sides in order, so {24} sets only the left neighbour, and a 0 leaves
  // its side empty.
  for (size_t i = 0; i < neighbours.size(); ++i) board.set(sides[i].column, sides[i].row, neighbours[i]);
  // The stone itself is never put on the board; it is only counted against its neighbours.
  return decidePlacement(countNeighbours(board, stone, 5, 3));
}

// Stone 23 has pattern 2 and symbol 3. 24 shares the pattern, 53 the symbol, and 45 nothing. In
// these cases two identical neighbours alone give None, while 23 with 24 gives TwoWay.
TEST(Rules, TheCasesOfThePlacementTest) {
  const struct {
    std::vector<StoneCode> neighbours;
    MatchKind kind;
  } cases[] = {
      {{24}, MatchKind::OneWay},          {{53}, MatchKind::OneWay},
      {{45}, MatchKind::None},            {{23}, MatchKind::OneWay},
      {{24, 53}, MatchKind::TwoWay},      {{24, 25}, MatchKind::None},
      {{23, 23}, MatchKind::None},        {{23, 24}, MatchKind::TwoWay},
      {{24, 25, 13}, MatchKind::ThreeWay}, {{23, 23, 23}, MatchKind::None},
      {{24, 25, 13, 43}, MatchKind::Zavevo}, {{23, 23, 24, 13}, MatchKind::None},
      {{23, 24, 13, 43}, MatchKind::Zavevo}, {{}, MatchKind::None},
      {{0, 0, 0, 24}, MatchKind::OneWay},
  };
  for (const auto& c : cases) EXPECT_EQ(kindWith(c.neighbours), c.kind) << ::testing::PrintToString(c.neighbours);
}

// I identical, A same pattern only, Y same symbol only, N nothing shared: for stone 23.
StoneCode neighbourOf(char kind) {
  switch (kind) {
    case 'I': return 23;
    case 'A': return 24;
    case 'Y': return 43;
    default: return 45;
  }
}

TEST(Rules, AcceptsExactlyTheListedCombinations) {
  // No accepted combination holds an N, so a neighbour sharing nothing always makes the laying
  // illegal. II and III are left out.
  const std::vector<std::string> accepted = {"I", "A", "Y", "IA", "IY", "AY", "IIA", "IIY", "IAA",
                                             "IAY", "IYY", "AAY", "AYY", "IIAA", "IIYY", "IAAY", "IAYY", "AAYY"};
  // Every multiset of 1-4 neighbours from I, A, Y, N.
  const std::string letters = "IAYN";
  std::vector<std::string> all;
  for (int n = 1; n <= 4; ++n) {
    std::vector<int> pick(n, 0);
    for (;;) {
      std::string combo;
      for (int p : pick) combo += letters[p];
      all.push_back(combo);
      // The loop steps like an odometer over non-decreasing index lists: it finds the rightmost
      // index below 3, raises it, and sets every index after it to the same value. Each multiset
      // is therefore listed once, 4 + 10 + 20 + 35 = 69 in all.
      int k = n - 1;
      while (k >= 0 && pick[k] == 3) --k;
      // k below 0 means every index is 3 (all N), the last multiset of this size.
      if (k < 0) break;
      ++pick[k];
      for (int j = k + 1; j < n; ++j) pick[j] = pick[k];
    }
  }
  for (const auto& combo : all) {
    std::vector<StoneCode> neighbours;
    for (char c : combo) neighbours.push_back(neighbourOf(c));
    const bool legal = kindWith(neighbours) != MatchKind::None;
    const bool listed = std::find(accepted.begin(), accepted.end(), combo) != accepted.end();
    EXPECT_EQ(legal, listed) << combo;
  }
}

TEST(Rules, NothingOffTheBoardIsRead) {
  Board board;
  board.set(1, 0, 24);
  // The corner square has only two sides on the board. The 24 to its right gives OneWay.
  EXPECT_EQ(decidePlacement(countNeighbours(board, 23, 0, 0)), MatchKind::OneWay);
  EXPECT_EQ(countNeighbours(board, 23, 14, 3).occupied, 0);
  EXPECT_EQ(countNeighbours(board, 23, -1, -1).occupied, 0);
  // Reading outside the board gives 0, the empty value.
  EXPECT_EQ(board.at(12, 0), 0);
  board.set(-1, 99, 55);  // ignored
  // Comparing with a fresh board that holds only the 24 shows the off-board set changed nothing.
  EXPECT_EQ(board, [] { Board b; b.set(1, 0, 24); return b; }());
}

TEST(Scoring, MatchesScoreTimesTheBonus) {
  ScoreState s;
  // At bonus 1 the three kinds score 1, 2 and 4, and each raises its own counter.
  EXPECT_EQ(scoreMatch(s, MatchKind::OneWay), 1);
  EXPECT_EQ(scoreMatch(s, MatchKind::TwoWay), 2);
  EXPECT_EQ(scoreMatch(s, MatchKind::ThreeWay), 4);
  EXPECT_EQ(s.score, 7);
  EXPECT_EQ(s.matchCounters, (std::array<int, 4>{1, 1, 1, 0}));
}

TEST(Scoring, ZavevosDoubleTheBonusAndKeepOneTableValue) {
  ScoreState s;
  EXPECT_EQ(scoreMatch(s, MatchKind::Zavevo), 16);  // the line shows 8 x the doubled Bonus
  EXPECT_EQ(s.score, 33);                           // 8 + 25
  EXPECT_EQ(s.bonus, 2);
  const float before = s.score;
  scoreMatch(s, MatchKind::Zavevo);
  EXPECT_EQ(s.score - before, 41);  // 16 - 25 + 50
  EXPECT_EQ(s.bonus, 4);
  // bonusEarned keeps only the latest table value, 50, not the sum 75.
  EXPECT_EQ(s.bonusEarned, 50);
}

TEST(Scoring, FromTheSeventeenthZavevoTheTableStaysAt819200) {
  ScoreState s;
  // Sixteen Zavevos reach the top of the table.
  for (int n = 1; n <= 16; ++n) scoreMatch(s, MatchKind::Zavevo);
  EXPECT_EQ(s.bonusEarned, 819200);
  const float before = s.score, bonus = s.bonus;
  scoreMatch(s, MatchKind::Zavevo);
  EXPECT_EQ(s.bonusEarned, 819200);
  // From the seventeenth Zavevo on, only 8 times the bonus is added, because the table value no
  // longer rises.
  EXPECT_EQ(s.score, before + 8 * bonus);
  EXPECT_EQ(zavevoTableValue(0), 0);
  EXPECT_EQ(zavevoTableValue(1), 25);
  // The values double from 25, so 12800 = 25 * 2^9.
  EXPECT_EQ(zavevoTableValue(10), 12800);
  EXPECT_EQ(zavevoTableValue(40), 819200);
}

}  // namespace
}  // namespace lap
