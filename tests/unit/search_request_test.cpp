#include "platform/web/hint/search_request.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

// The position a hint worker rebuilds is the one the page asked about: board, stone, score, also
// after a pass; numbers that are no game are refused.
TEST(SearchRequest, GivesTheSamePositionBack) {
  GamePosition position = numberedGame(183);
  position.lay(position.legalSquares().back());
  position.pass();
  position.lay(position.legalSquares().front());
  const std::vector<int32_t> request = searchRequest(position);
  const auto again = positionOfRequest(request.data(), request.size());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->deal(), position.deal());
  EXPECT_EQ(again->movesMade(), position.movesMade());
  EXPECT_EQ(again->board().at(0, 0), position.board().at(0, 0));
  EXPECT_EQ(again->moveNumber(), position.moveNumber());
  EXPECT_EQ(again->score(), position.score());
  EXPECT_EQ(again->stonesOnBoard(), position.stonesOnBoard());

  EXPECT_FALSE(positionOfRequest(request.data(), request.size() - 1)) << "half a move";
  EXPECT_FALSE(positionOfRequest(request.data(), kStones - 1)) << "part of a deal";
  std::vector<int32_t> offBoard = request;
  offBoard.push_back(40);
  offBoard.push_back(40);
  EXPECT_FALSE(positionOfRequest(offBoard.data(), offBoard.size())) << "a square off the board";
}

}  // namespace
}  // namespace lap
