#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/records.h"

namespace lap::server {

// How long a request waits for the database (a connection of its pool, a place in the writer's
// queue, its game committed) before it is answered 503: a database that stalls never holds a
// request longer.
constexpr std::chrono::seconds kDatabasePatience{2};

// The database failed, cannot be reached or did not answer in time: nothing was read, and a game
// was not stored (or not yet: sent again, it is found).
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the Hall of Fame lives: one schema, created and brought up to date when the storage
// opens. Every operation may be called from several threads at once and throws StorageError.
class Storage {
 public:
  virtual ~Storage() = default;

  // Stores the games in one transaction, each game (deal and moves) at most once, and returns
  // when it is committed: for each game its entry and rank, in the order given.
  virtual std::vector<StoreOutcome> store(const std::vector<GameRecord>& games) = 0;
  // How many calls of store may run at once to good effect.
  virtual int parallelStores() const = 0;
  // Page 1, 2, ... of the Hall of Fame of one deal (dealKey), or of all games.
  virtual std::vector<HallEntry> hall(std::optional<int64_t> deal, int page) = 0;
  virtual std::optional<GameRecord> game(int64_t id) = 0;
  // The par of the game of the day, once it is stored.
  virtual std::optional<float> dailyPar(const std::string& date) = 0;
  // Stores the par of a day unless one is there already.
  virtual void storeDailyPar(const std::string& date, float gameNumber, float par) = 0;
  // What the storage is, for the log: "SQLite FILE", "PostgreSQL HOST/DB".
  virtual std::string description() const = 0;
};

// A postgresql:// or postgres:// URL opens PostgreSQL, anything else is an SQLite file.
std::unique_ptr<Storage> openStorage(const std::string& where);

}  // namespace lap::server
