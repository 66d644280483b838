#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/shared_hall.h"

namespace lap {

// What became of a finished game handed to the shared Hall of Fame.
struct ShareOutcome {
  enum class Kind { Stored, Refused, NotReached, NotKept };
  Kind kind = Kind::NotReached;
  std::optional<double> rank;  // the rank the server gave a stored game
  float game = 0;              // the stored game's Game number
  std::optional<float> par;    // the par when the game is the game of the day
  std::string reason;          // why the server refused it (UTF-8)
};

// The line the player is told (CP437, at most 79 characters).
std::string shareNews(const ShareOutcome& outcome);

// Why the server's best scores could not be shown: the status of its answer, 0 when it was not
// reached.
std::string bestScoresFailure(int status);

// The server's best scores as a page hands them over (lapidora-share.js): a first line empty when
// the server answered with them, else the status it answered (0: not reached), then one line an
// entry, its fields parted by tabs: rank, name (UTF-8), score, Zavevos, Game number, date. A line
// without those six fields is passed over.
SharedScores bestScoresOfPage(std::string_view text);

// A saved game's bytes read as Latin-1, as the server takes them, in UTF-8.
std::string latin1AsUtf8(std::string_view bytes);

}  // namespace lap
