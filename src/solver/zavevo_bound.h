#pragma once
#include "game/stones.h"

namespace lap {

// The most Zavevos a game can have, whatever its deal. With N stones on the board at the end, Z
// of them Zavevos and F = N - Z not:
// 1. A Zavevo lies on an inner square with four stones around it, none of them a Zavevo: of two
//    Zavevos side by side, the earlier had the later's square taken before the later was laid.
// 2. Every stone but the six starting ones was laid beside an earlier stone, which is no Zavevo
//    (all sides of a Zavevo were taken before it). So every non-Zavevo stone is joined to a
//    starting stone through non-Zavevo stones, and the sides E_F that two of them share are at
//    least F - 6, more by one for every independent cycle among them.
// 3. All shared sides: E = 4 Z + E_F >= 3 Z + N - 6, so 3 Z <= E - N + 6.
// 4. Each stone has four sides: 4 N = 2 E + P, P the sides facing an empty square or the edge.
//    So E - N = N - P / 2: a 9 x 8 block less two of its corners with the two board corners
//    outside it alone (72 stones, P = 42) makes E - N = 51, and no shape makes more: at most 19.
// 5. An edge strip full of stones (columns 0-1, columns 10-11, rows 0-1 or rows 6-7) holds a
//    cycle of non-Zavevo stones: each of its 2 x 2 blocks without a Zavevo is one, the strip's
//    Zavevos lie in its inner line off the two end squares (edge squares never score) and no two
//    are neighbours, and such Zavevos cannot meet every block (they would have to take every
//    other square of the line from an end square on). Then 3 Z <= E - N + 5.
// 6. Column by column over every set of at most 72 squares that holds the six starting squares,
//    E - N is at most 50 where no edge strip is full (and 51 where one is). So 3 Z <= 56.
// The tests check 5 square by square and 6 by the count over the columns.
constexpr int kMostZavevos = 18;

// The first stone that can be a Zavevo: the four sides of an inner square are never all taken
// before the fourth laid stone (the corner stones touch only edge squares; (5, 4) and (6, 3)
// touch the two middle starting stones and need two more stones each joined to the others).
constexpr int kFirstPossibleZavevo = 11;

// The bound for one deal: kMostZavevos, or fewer when fewer of its stones can be Zavevos at all. A
// stone can be one only from kFirstPossibleZavevo on and when the stones dealt before it hold
// four that may surround it as a Zavevo.
int zavevoBound(const Deal& deal);

}  // namespace lap
