// What the player is told of a game handed to the shared Hall of Fame, the same in the window and
// the page, and the server's best scores as the page hands them to the program.
#include "platform/net/shared_hall_news.h"

#include <gtest/gtest.h>

#include <string>

namespace lap {
namespace {

using Kind = ShareOutcome::Kind;

TEST(SharedHallNews, EachOutcomeIsOneLineOnTheStatusRow) {
  const struct {
    ShareOutcome outcome;
    std::string line;
  } cases[] = {
      {{Kind::Stored, 2, 183, 1234, {}}, "Shared Hall of Fame: No. 2 for Game 183, the game of the day: par 1234"},
      {{Kind::Stored, 1, 7, std::nullopt, {}}, "Shared Hall of Fame: No. 1 for Game 7"},
      {{Kind::Stored, std::nullopt, 7, std::nullopt, {}}, "Shared Hall of Fame: Game 7"},
      {{Kind::Refused, std::nullopt, 0, std::nullopt, "move 3 is illegal"}, "Shared Hall of Fame refused the game: move 3 is illegal"},
      // A reason in UTF-8 is shown in the screen's code page.
      {{Kind::Refused, std::nullopt, 0, std::nullopt, "caf\xC3\xA9"}, "Shared Hall of Fame refused the game: caf\x82"},
      {{Kind::NotReached, std::nullopt, 0, std::nullopt, {}}, "Shared Hall of Fame not reached: the game is sent at the next start"},
      {{Kind::NotKept, std::nullopt, 0, std::nullopt, {}}, "Shared Hall of Fame: the game could not be kept for sending"},
  };
  for (const auto& [outcome, line] : cases) EXPECT_EQ(shareNews(outcome), line);
  const std::string longReason(200, 'x');
  EXPECT_EQ(shareNews({Kind::Refused, std::nullopt, 0, std::nullopt, longReason}).size(), 79u);
}

TEST(SharedHallNews, BestScoresFromThePageAreEntriesOrWhyThereAreNone) {
  const SharedScores answered =
      bestScoresOfPage("\n1\t\xC3\x89MILE\t1500.5\t2\t183\t2027-01-01\nbroken line\n2\tZOE\t900\t0\t7\t2027-01-02");
  EXPECT_EQ(answered.failure, "");
  ASSERT_EQ(answered.entries.size(), 2u);
  const SharedEntry& first = answered.entries[0];
  EXPECT_EQ(first.rank, 1);
  EXPECT_EQ(first.name, "\x90MILE");
  EXPECT_FLOAT_EQ(first.score, 1500.5f);
  EXPECT_EQ(first.zavevos, 2);
  EXPECT_FLOAT_EQ(first.game, 183);
  EXPECT_EQ(first.date, "2027-01-01");
  EXPECT_EQ(answered.entries[1].name, "ZOE");

  const SharedScores none = bestScoresOfPage("");
  EXPECT_TRUE(none.entries.empty());
  EXPECT_EQ(none.failure, "");
  EXPECT_EQ(bestScoresOfPage("0\n").failure, "The shared Hall of Fame cannot be reached");
  EXPECT_EQ(bestScoresOfPage("503\n").failure, "The shared Hall of Fame answered status 503");
}

}  // namespace
}  // namespace lap
