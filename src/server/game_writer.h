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
// them all. A caller is answered only once its game is committed, and waits for that no longer
// than the patience; the queue holds so many games at most.
class GameWriter {
 public:
  GameWriter(Storage& storage, int threads, std::chrono::milliseconds patience = kDatabasePatience,
             size_t longestQueue = 4096);
  // Stores what is queued, then stops.
  ~GameWriter();
  GameWriter(const GameWriter&) = delete;
  GameWriter& operator=(const GameWriter&) = delete;

  // Throws StorageError when the transaction failed (the game is then not stored), when the
  // queue is full or when the commit did not come within the patience (then it may still come).
  StoreOutcome store(GameRecord game);

 private:
  static constexpr size_t kLargestBatch = 256;
  struct Pending {
    GameRecord game;
    std::promise<StoreOutcome> outcome;
  };
  void run();

  Storage& storage_;
  std::chrono::milliseconds patience_;
  size_t longestQueue_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace lap::server
