#pragma once

namespace lap {

// The most Zavevos a game can have, whatever its deal. With N stones on the board at the end,
// Z of them Zavevos and F = N - Z not: a Zavevo has four stones around it and two Zavevos are
// never neighbours (the later one was laid with the earlier's square taken, the earlier with
// the later's free), so the sides of the F stones give 4 F = 4 Z + 2 E + P. E, the sides two F
// stones share, is at least F - 6: every stone but the six starting ones was laid beside an
// earlier stone, which was no Zavevo. P, the sides facing a free square or the edge, is at least
// twice the rows and columns holding a stone, whose product is at least N. So 6 Z <= 2 N + 12 - P,
// at most 20 for the 72 stones.
int zavevoBound();

}  // namespace lap
