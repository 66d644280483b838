#include "server/postgres_storage.h"

#include <algorithm>
#include <numeric>
#include <pqxx/pqxx>
#include <tuple>

#include "server/deal_key.h"
#include "server/schema.h"
#include "server/sql_text.h"

namespace lap::server {

namespace {

// Any key of the advisory lock the schema's changes are made under, the same in every process.
constexpr long long kSchemaLock = 0x4c61706964;

const char* const kStatements[][2] = {
    {"insert_game", sql::kInsertGame},   {"find_game", sql::kFindGame},   {"games_above", sql::kGamesAbove},
    {"hall_of_all", sql::kHallOfAll},    {"hall_of_deal", sql::kHallOfDeal}, {"game_by_id", sql::kGameById},
    {"daily_par", sql::kDailyPar},       {"store_daily_par", sql::kStoreDailyPar},
};

// Runs a call against the database, turning the library's failures into StorageError.
template <class Call>
auto guarded(Call call) {
  try {
    return call();
  } catch (const StorageError&) {
    throw;
  } catch (const std::exception& error) {
    throw StorageError(std::string("PostgreSQL: ") + error.what());
  }
}

void migrate(pqxx::connection& connection) {
  pqxx::work work(connection);
  work.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kSchemaLock) + ")");
  work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  const pqxx::result current = work.exec("SELECT version FROM schema_version");
  int version = 0;
  if (current.empty()) {
    work.exec("INSERT INTO schema_version (version) VALUES (0)");
  } else {
    version = current[0][0].as<int>();
  }
  if (version > schemaVersion())
    throw StorageError("the database's schema (version " + std::to_string(version) + ") is newer than this server's (" +
                       std::to_string(schemaVersion()) + ")");
  for (const SchemaStep& step : schemaSteps(SqlDialect::Postgres)) {
    if (step.version <= version) continue;
    for (const SchemaAction& action : step.actions) {
      if (const auto* statement = std::get_if<std::string>(&action)) {
        work.exec(*statement);
        continue;
      }
      for (const auto& row : work.exec(sql::kNumbersWithoutDeal)) {
        const double number = row[0].as<double>();
        work.exec_params(sql::kSetDeal, dealKey(static_cast<float>(number)), number);
      }
    }
    work.exec("UPDATE schema_version SET version = " + std::to_string(step.version));
  }
  work.commit();
}

float single(const pqxx::field& field) { return static_cast<float>(field.as<double>()); }

constexpr int kStoreAttempts = 3;

// Stores the games in the order given in one transaction; the outcomes in the games' own order.
std::vector<StoreOutcome> storeInOrder(pqxx::connection& connection, const std::vector<GameRecord>& games,
                                       const std::vector<size_t>& order) {
  pqxx::work work(connection);
  std::vector<StoreOutcome> outcomes(games.size());
  for (const size_t index : order) {
    const GameRecord& game = games[index];
    const double number = game.gameNumber;
    StoreOutcome& outcome = outcomes[index];
    const pqxx::result inserted =
        work.exec_prepared("insert_game", number, game.deal, game.moves, game.name, static_cast<double>(game.score),
                           game.zavevos, game.stonesOnBoard, game.takeBacks, game.date);
    if (!inserted.empty()) {
      outcome = {inserted[0][0].as<int64_t>(), true, 0, game.score, game.zavevos};
    } else {
      // Stored before, or by another transaction that committed while this one waited on it.
      const pqxx::result found = work.exec_prepared("find_game", game.deal, game.moves);
      if (found.empty()) throw StorageError("PostgreSQL: a stored game went missing");
      outcome = {found[0][0].as<int64_t>(), false, 0, single(found[0][1]), found[0][2].as<int>()};
    }
    const pqxx::result above =
        work.exec_prepared("games_above", game.deal, static_cast<double>(outcome.score), outcome.id);
    outcome.rank = above[0][0].as<int64_t>() + 1;
  }
  work.commit();
  return outcomes;
}

}  // namespace

// A connection with the Hall of Fame's statements prepared on it.
class PostgresConnection : public pqxx::connection {
 public:
  using pqxx::connection::connection;
};

// A connection of the pool for the time of one call; a broken one is not given back.
class PostgresStorage::Lease {
 public:
  explicit Lease(PostgresStorage& storage) : storage_(storage) {
    std::unique_lock lock(storage.mutex_);
    if (!storage.returned_.wait_for(lock, kDatabasePatience,
                                    [&] { return !storage.idle_.empty() || storage.open_ < storage.most_; }))
      throw StorageError("PostgreSQL: no connection of the pool free within " +
                         std::to_string(kDatabasePatience.count()) + " s");
    if (!storage.idle_.empty()) {
      connection_ = std::move(storage.idle_.back());
      storage.idle_.pop_back();
      return;
    }
    ++storage.open_;
    lock.unlock();
    try {
      connection_ = storage.connect();
    } catch (...) {
      lock.lock();
      --storage.open_;
      storage.returned_.notify_one();
      throw;
    }
  }
  ~Lease() {
    const std::lock_guard lock(storage_.mutex_);
    if (connection_->is_open()) {
      storage_.idle_.push_back(std::move(connection_));
    } else {
      --storage_.open_;
    }
    storage_.returned_.notify_one();
  }
  pqxx::connection& operator*() { return *connection_; }

 private:
  PostgresStorage& storage_;
  std::unique_ptr<PostgresConnection> connection_;
};

namespace {

// The URL with libpq's bounds on an unreachable or silent server, where it does not set them
// itself: connecting gives up after 3 s, and a connection whose server stopped answering (keepalives
// unanswered, data sent and not acknowledged for 10 s) fails instead of waiting for ever.
std::string withTimeouts(const std::string& url) {
  std::string bounded = url;
  const size_t query = url.find('?');
  for (const char* parameter : {"connect_timeout=3", "keepalives=1", "keepalives_idle=10", "keepalives_interval=5",
                                "keepalives_count=3", "tcp_user_timeout=10000"}) {
    const std::string name = std::string(parameter).substr(0, std::string(parameter).find('=') + 1);
    if (query != std::string::npos &&
        (url.find("?" + name, query) != std::string::npos || url.find("&" + name, query) != std::string::npos))
      continue;
    bounded += bounded.find('?') == std::string::npos ? "?" : "&";
    bounded += parameter;
  }
  return bounded;
}

}  // namespace

PostgresStorage::PostgresStorage(const std::string& url, int connections)
    : url_(withTimeouts(url)), most_(connections) {
  guarded([&] {
    auto connection = std::make_unique<PostgresConnection>(url_);
    migrate(*connection);
    description_ = std::string("PostgreSQL ") + connection->hostname() + ":" + connection->port() + "/" +
                   connection->dbname();
    return 0;
  });
}

PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresConnection> PostgresStorage::connect() {
  return guarded([&] {
    auto connection = std::make_unique<PostgresConnection>(url_);
    pqxx::nontransaction(*connection).exec("SET statement_timeout = 10000");
    for (const auto& [name, text] : kStatements) connection->prepare(name, text);
    return connection;
  });
}

std::vector<StoreOutcome> PostgresStorage::store(const std::vector<GameRecord>& games) {
  // Games go in the order of their key, so two transactions that share games lock them in the
  // same order and never wait on each other in a circle.
  std::vector<size_t> order(games.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return std::tie(games[a].deal, games[a].moves) < std::tie(games[b].deal, games[b].moves);
  });
  Lease lease(*this);
  return guarded([&] {
    for (int attempt = 1;; ++attempt) {
      try {
        return storeInOrder(*lease, games, order);
      } catch (const pqxx::transaction_rollback&) {
        // A deadlock or serialization failure that PostgreSQL resolved by rolling back: again.
        if (attempt == kStoreAttempts) throw;
      }
    }
  });
}

// A read is one statement, which needs no transaction around it: one round trip.
std::vector<HallEntry> PostgresStorage::hall(std::optional<int64_t> deal, int page) {
  Lease lease(*this);
  return guarded([&] {
    pqxx::nontransaction work(*lease);
    const int64_t offset = static_cast<int64_t>(page - 1) * kHallPageSize;
    const pqxx::result rows =
        deal ? work.exec_prepared("hall_of_deal", kHallPageSize, offset, *deal)
                   : work.exec_prepared("hall_of_all", kHallPageSize, offset);
    std::vector<HallEntry> entries;
    for (const auto& row : rows)
      entries.push_back({offset + static_cast<int64_t>(entries.size()) + 1, row[0].as<int64_t>(),
                         row[1].as<std::string>(), single(row[2]), row[3].as<int>(), single(row[4]),
                         row[5].as<std::string>()});
    return entries;
  });
}

std::optional<GameRecord> PostgresStorage::game(int64_t id) {
  Lease lease(*this);
  return guarded([&]() -> std::optional<GameRecord> {
    pqxx::nontransaction work(*lease);
    const pqxx::result rows = work.exec_prepared("game_by_id", id);
    if (rows.empty()) return std::nullopt;
    const auto& row = rows[0];
    return GameRecord{single(row[0]),     dealKey(single(row[0])),  row[1].as<std::string>(), row[2].as<std::string>(),
                      single(row[3]),     row[4].as<int>(),         row[5].as<int>(),
                      row[6].as<int>(),   row[7].as<std::string>()};
  });
}

std::optional<float> PostgresStorage::dailyPar(const std::string& date) {
  Lease lease(*this);
  return guarded([&]() -> std::optional<float> {
    pqxx::nontransaction work(*lease);
    const pqxx::result rows = work.exec_prepared("daily_par", date);
    if (rows.empty()) return std::nullopt;
    return single(rows[0][0]);
  });
}

void PostgresStorage::storeDailyPar(const std::string& date, float gameNumber, float par) {
  Lease lease(*this);
  guarded([&] {
    pqxx::work work(*lease);
    work.exec_prepared("store_daily_par", date, static_cast<double>(gameNumber), static_cast<double>(par));
    work.commit();
    return 0;
  });
}

}  // namespace lap::server
