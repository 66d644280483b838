#pragma once
#include <optional>
#include <string>

#include "platform/net/shared_hall.h"

namespace lap {

// The shared Hall of Fame of the server that serves the page (lapidora-server), reached by the
// page's own requests to its origin (lapidora-share.js): nothing here waits for them. A page on a
// plain static host has no server, and nothing is sent or told. The player shares the scores
// from the page ("Share this score"); a game to be shared waits in "lapidora.outbox" in the
// page's stored files until the server has answered for it, as the window's does.
class WebSharedHall : public SharedHall {
 public:
  bool connected() const override;
  void send(const std::string& name, const std::string& gameText) override;
  std::optional<std::string> takeNews() override;
  void askBestScores() override;
  std::optional<SharedScores> takeBestScores() override;
  std::optional<float> parOf(float gameNumber) override;
};

}  // namespace lap
