#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage.h"

namespace lap::server {

class SqliteConnection;

// The Hall of Fame in an SQLite file beside the server: write-ahead log and full synchronous
// commits, so a game is on the disk before it is acknowledged. One connection writes; readers
// take connections of their own, which the log lets read while it writes.
class SqliteStorage final : public Storage {
 public:
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;

  std::vector<StoreOutcome> store(const std::vector<GameRecord>& games) override;
  int parallelStores() const override { return 1; }
  std::vector<HallEntry> hall(std::optional<int64_t> deal, int page) override;
  std::optional<GameRecord> game(int64_t id) override;
  std::optional<float> dailyPar(const std::string& date) override;
  void storeDailyPar(const std::string& date, float gameNumber, float par) override;
  std::string description() const override { return "SQLite " + path_; }

 private:
  // A reader connection for the time of one call.
  class Reader;

  std::string path_;
  std::mutex writing_;
  std::unique_ptr<SqliteConnection> writer_;
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};

}  // namespace lap::server
