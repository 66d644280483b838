/*
 * Batches games from many callers into one storage transaction. store queues a Pending, which
 * holds the game and a promise, and waits on its future. A worker takes up to kLargestBatch games,
 * stores them in one call and answers every promise, with an outcome or with the exception.
 */
#include "server/game_writer.h"

namespace lap::server {

GameWriter::GameWriter(Storage& storage, int threads, std::chrono::milliseconds patience, size_t longestQueue)
    : storage_(storage), patience_(patience), longestQueue_(longestQueue) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

GameWriter::~GameWriter() {
  {
    const std::lock_guard lock(mutex_);
    // stopping_ is set under the mutex, so no worker can miss it between its check and its wait.
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

StoreOutcome GameWriter::store(GameRecord game) {
  std::future<StoreOutcome> outcome;
  {
    const std::lock_guard lock(mutex_);
    // A full queue refuses the game before it is queued.
    if (queue_.size() >= longestQueue_)
      throw StorageError("the writer's queue is full (" + std::to_string(longestQueue_) + " games)");
    queue_.push_back(Pending{std::move(game), {}});
    outcome = queue_.back().outcome.get_future();
  }
  queued_.notify_one();
  // After a timeout the game stays queued and may still be committed, but its caller has already
  // been answered with an error.
  if (outcome.wait_for(patience_) == std::future_status::timeout)
    throw StorageError("the database did not commit a game within " + std::to_string(patience_.count()) + " ms");
  return outcome.get();
}

void GameWriter::run() {
  for (;;) {
    std::vector<Pending> batch;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // A worker returns only when the queue is empty, so games queued before shutdown are still
      // stored.
      if (queue_.empty()) return;
      while (!queue_.empty() && batch.size() < kLargestBatch) {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
    }
    std::vector<GameRecord> games;
    games.reserve(batch.size());
    // The games are copied out because each Pending keeps its promise to answer later.
    for (const Pending& pending : batch) games.push_back(pending.game);
    try {
      const std::vector<StoreOutcome> outcomes = storage_.store(games);
      // outcomes[i] answers batch[i], so storage must return its outcomes in the order of the
      // games.
      for (size_t i = 0; i < batch.size(); ++i) batch[i].outcome.set_value(outcomes[i]);
    } catch (...) {
      // One failed transaction fails every game in the batch.
      for (Pending& pending : batch) pending.outcome.set_exception(std::current_exception());
    }
  }
}

}  // namespace lap::server
