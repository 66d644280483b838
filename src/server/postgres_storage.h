#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage.h"

namespace lap::server {

class PostgresConnection;

// The Hall of Fame in PostgreSQL, which several server processes may share: a pool of
// connections, each call on one of them in a transaction of its own. The unique key on the deal
// and the moves keeps one game once even when two processes store it at the same moment.
class PostgresStorage final : public Storage {
 public:
  // url: a postgresql:// URL (a password is best kept out of it: libpq reads PGPASSFILE). Unless
  // it sets them, libpq's connect_timeout, keepalives and tcp_user_timeout bound a server that
  // does not answer; a call waits at most kDatabasePatience for a connection of the pool.
  explicit PostgresStorage(const std::string& url, int connections = 8);
  ~PostgresStorage() override;

  std::vector<StoreOutcome> store(const std::vector<GameRecord>& games) override;
  int parallelStores() const override { return kParallelStores; }
  std::vector<HallEntry> hall(std::optional<int64_t> deal, int page) override;
  std::optional<GameRecord> game(int64_t id) override;
  std::optional<float> dailyPar(const std::string& date) override;
  void storeDailyPar(const std::string& date, float gameNumber, float par) override;
  std::string description() const override { return description_; }

 private:
  static constexpr int kParallelStores = 4;
  class Lease;

  std::unique_ptr<PostgresConnection> connect();

  std::string url_;
  std::string description_;
  int most_;
  std::mutex mutex_;
  std::condition_variable returned_;
  int open_ = 0;
  std::vector<std::unique_ptr<PostgresConnection>> idle_;
};

}  // namespace lap::server
