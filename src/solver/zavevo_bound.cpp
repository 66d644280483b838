#include "solver/zavevo_bound.h"

#include <algorithm>

#include "game/stones.h"

namespace lap {

int zavevoBound() {
  int bound = 0;
  for (int stones = 6; stones <= kStones; ++stones) {
    int outline = 2 * (kColumns + kRows);
    for (int columns = 1; columns <= kColumns; ++columns)
      for (int rows = 1; rows <= kRows; ++rows)
        if (columns * rows >= stones) outline = std::min(outline, 2 * (columns + rows));
    bound = std::max(bound, (2 * stones + 12 - outline) / 6);
  }
  return bound;
}

}  // namespace lap
