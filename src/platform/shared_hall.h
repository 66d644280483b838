#pragma once
#include <optional>
#include <string>

namespace lap {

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
  // The par of a game of the day, once the server has told it (it works it out once a day).
  virtual std::optional<float> parOf(float gameNumber) {
    (void)gameNumber;
    return std::nullopt;
  }
};

}  // namespace lap
