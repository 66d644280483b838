#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lap {

// The play folder's file of the finished games waiting to be sent to a shared Hall of Fame, one
// request body (JSON) a line.
constexpr const char* kSharedHallOutbox = "lapidora.outbox";
// The outbox's log: the games the server refused for good, one line each, the request with the
// server's reason and status added ({"name", "game", "refused", "status"}).
constexpr const char* kSharedHallOutboxLog = "lapidora.outbox.log";

// One entry of the shared Hall of Fame, as the server ranks it.
struct SharedEntry {
  int rank = 0;
  std::string name;  // in code page 437, as the screen shows it
  float score = 0;
  int zavevos = 0;
  float game = 0;
  std::string date;  // YYYY-MM-DD, the day the server first stored the game
};

// The server's answer to a question for its best scores: the entries, best first, or why there
// are none.
struct SharedScores {
  std::vector<SharedEntry> entries;
  std::string failure;  // one line for the player; empty when the server answered
};

// The shared Hall of Fame of a server the player names (lapidora-server): finished games are
// sent to it without the game ever waiting for the network, and what it answers is told when
// it comes. Without a server named, nothing is sent and nothing is told.
class SharedHall {
 public:
  virtual ~SharedHall() = default;
  // Whether a server is named.
  virtual bool connected() const { return false; }
  // Sends a finished game (the text of its kept game) under the player's name. A game the server
  // does not answer for is kept and sent again at the next start.
  virtual void send(const std::string& name, const std::string& gameText) {
    (void)name;
    (void)gameText;
  }
  // One line for the player since the last call: the rank the server gave, a refusal, or that it
  // could not be reached.
  virtual std::optional<std::string> takeNews() { return std::nullopt; }
  // Asks the server for its best scores over all games; the answer comes through takeBestScores.
  virtual void askBestScores() {}
  // The answer to the last question for the best scores, once it came.
  virtual std::optional<SharedScores> takeBestScores() { return std::nullopt; }
  // The par of a game of the day, once the server has told it (it works it out once a day).
  virtual std::optional<float> parOf(float gameNumber) {
    (void)gameNumber;
    return std::nullopt;
  }
};

}  // namespace lap
