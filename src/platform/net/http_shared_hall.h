#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/net/shared_hall.h"

namespace lap {

// The shared Hall of Fame of a lapidora-server over HTTP (cpp-httplib, nlohmann-json). Every game
// handed over is first appended to "lapidora.outbox" in the play folder, one request a line, and
// goes from there when the server has answered for it (stored, or refused for good: then it is
// kept in the outbox's log, "lapidora.outbox.log", with the server's reason); a game the
// server did not answer for is sent again at the next start. The window's requests run on a
// thread of their own, so the game never waits for the network; the headless machine's run at
// once, between two of its polls, so a script sees the answer at a fixed point.
class HttpSharedHall : public SharedHall {
 public:
  // The server at "http://HOST:PORT"; the outbox is in the current directory, the play folder.
  HttpSharedHall(std::string address, bool inBackground);
  ~HttpSharedHall() override;
  HttpSharedHall(const HttpSharedHall&) = delete;
  HttpSharedHall& operator=(const HttpSharedHall&) = delete;

  bool connected() const override { return true; }
  void send(const std::string& name, const std::string& gameText) override;
  std::optional<std::string> takeNews() override;
  void askBestScores() override;
  std::optional<SharedScores> takeBestScores() override;
  std::optional<float> parOf(float gameNumber) override;

  struct State;

 private:
  void deliverWaiting();
  std::shared_ptr<State> state_;
  bool inBackground_;
};

}  // namespace lap
