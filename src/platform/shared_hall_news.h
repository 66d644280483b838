#pragma once
#include <optional>
#include <string>
#include <string_view>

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

// A saved game's bytes read as Latin-1, as the server takes them, in UTF-8.
std::string latin1AsUtf8(std::string_view bytes);

}  // namespace lap
