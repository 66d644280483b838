#pragma once
#include <array>
#include <vector>

#include "solver/search_board.h"

namespace lap {

// What the stones still to come after a move offer to the squares of the board.
struct StonesToCome {
  std::array<uint8_t, StoneKinds::kMaxKinds> count{};
  KindSet kinds = 0;  // the kinds 1-63 of which a stone comes
  // By side type: the kinds of which a stone comes after a stone of that type to them, so a
  // square closed on three sides can still get such a fourth side and then its Zavevo.
  std::array<KindSet, 4> afterFourthSide{};
};

// Entry m: the stones m + 1 ... 72, for m = 0 ... 72.
std::vector<StonesToCome> stonesToComeAfterEachMove(const Deal& deal, const StoneKinds& kinds);

}  // namespace lap
