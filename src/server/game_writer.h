#pragma once
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "server/storage.h"

namespace lap::server {

// Stores games for many callers at once: each caller waits while a writer thread stores the
// games that came meanwhile in one transaction, so one commit (one flush to the disk) serves
// them all. A caller is answered only once its game is committed.
class GameWriter {
 public:
  GameWriter(Storage& storage, int threads);
  // Stores what is queued, then stops.
  ~GameWriter();
  GameWriter(const GameWriter&) = delete;
  GameWriter& operator=(const GameWriter&) = delete;

  // Throws StorageError when the transaction failed: the game is then not stored.
  StoreOutcome store(GameRecord game);

 private:
  static constexpr size_t kLargestBatch = 256;
  struct Pending {
    GameRecord game;
    std::promise<StoreOutcome> outcome;
  };
  void run();

  Storage& storage_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace lap::server
