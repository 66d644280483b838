/*
 * Keeps the Hall of Fame in an SQLite file. One writer connection is used under writing_, and each
 * reading call borrows a read-only connection from a pool for its duration. On each connection a
 * statement is prepared the first time it is asked for, kept, and then reset and rebound on each
 * use. The constructor must run first: it sets the journal and sync modes and, in one transaction,
 * runs every schema step newer than the version in schema_version.
 */
#include "server/sqlite_storage.h"

#include <sqlite3.h>

#include <cstdio>
#include <string_view>
#include <utility>

#include "server/deal_key.h"
#include "server/schema.h"
#include "server/sql_text.h"

namespace lap::server {

namespace {

// How long a connection waits for another's lock before a step fails with SQLITE_BUSY, which row
// and execute turn into StorageError.
constexpr int kBusyMilliseconds = 10000;

// One prepared statement; its parameters are bound by their names $1, $2, ...
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // A statement SQLite cannot compile throws here, before statement() can cache it.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
      throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Resets the statement and binds the values to $1, $2, ... in order.
  template <class... Values>
  Statement& with(const Values&... values) {
    // Resetting first lets a statement left mid-step, by an earlier read or an exception, run
    // again; callers pass no values to end a read after its first row.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    // Binding by name matters because SQLite numbers named parameters in their order of
    // appearance: kHallOfDeal names $3 first, so index 1 would be the deal, while the name $1
    // still reaches LIMIT.
    int number = 0;
    (bind(++number, values), ...);
    return *this;
  }
  // Steps once: whether a row came.
  bool row() {
    // Anything but a row or the end, such as SQLITE_BUSY after the busy timeout, throws.
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  void run() {
    while (row()) {
    }
  }
  int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
  double real(int column) const { return sqlite3_column_double(statement_, column); }
  std::string text(int column) const {
    // A NULL column gives an empty string; the byte count keeps any NUL inside the text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return bytes == nullptr ? std::string() : std::string(bytes, sqlite3_column_bytes(statement_, column));
  }

 private:
  // A name the text lacks gives index 0, and binding at 0 fails with SQLITE_RANGE, so check
  // throws.
  int index(int number) const {
    char name[16];
    std::snprintf(name, sizeof name, "$%d", number);
    return sqlite3_bind_parameter_index(statement_, name);
  }
  void check(int result) const {
    if (result != SQLITE_OK) throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  void bind(int number, double value) { check(sqlite3_bind_double(statement_, index(number), value)); }
  void bind(int number, float value) { bind(number, static_cast<double>(value)); }
  void bind(int number, int64_t value) { check(sqlite3_bind_int64(statement_, index(number), value)); }
  void bind(int number, int value) { bind(number, static_cast<int64_t>(value)); }
  void bind(int number, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be bound.
    check(sqlite3_bind_text(statement_, index(number), value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

sqlite3* openDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  // NOMUTEX gives the connection no locking of its own, so it must never be used by two threads at
  // once; the writer is used under writing_, and each reader belongs to one call.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open can still return a handle that carries the message and must be closed; a null
    // one means SQLite could not allocate it.
    const std::string message = db == nullptr ? "out of memory" : sqlite3_errmsg(db);
    sqlite3_close(db);
    throw StorageError("SQLite: cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  return db;
}

}  // namespace

// A connection with the statements of the Hall of Fame prepared on it.
class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path) : db_(openDatabase(path)) {}
  // close_v2 allows closing before the cached statements are finalized by statements_'s
  // destruction; the connection is freed after the last one.
  ~SqliteConnection() { sqlite3_close_v2(db_); }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error == nullptr ? sqlite3_errmsg(db_) : error;
      sqlite3_free(error);
      throw StorageError("SQLite: " + message);
    }
  }
  Statement& statement(const char* sql) {
    // Found by the address of the text, not its content: the same text at another address is
    // prepared again. unique_ptr keeps each Statement in place as the vector grows, so earlier
    // references stay valid.
    for (auto& [text, prepared] : statements_)
      if (text == sql) return *prepared;
    statements_.emplace_back(sql, std::make_unique<Statement>(db_, sql));
    return *statements_.back().second;
  }
  // Runs the work in a transaction that holds the write lock from its start; commits when the
  // work returns, rolls back when it throws.
  template <class Work>
  auto transaction(Work work) {
    // IMMEDIATE takes the write lock at BEGIN, so a busy database makes this wait here rather than
    // fail halfway through the work.
    execute("BEGIN IMMEDIATE");
    try {
      // The work must return a value, since auto cannot hold void; callers with nothing to give
      // return 0.
      auto result = work();
      execute("COMMIT");
      return result;
    } catch (...) {
      // A failing ROLLBACK is ignored so the work's own exception reaches the caller.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  sqlite3* db_;
  std::vector<std::pair<const char*, std::unique_ptr<Statement>>> statements_;
};

class SqliteStorage::Reader {
 public:
  explicit Reader(SqliteStorage& storage) : storage_(storage) {
    {
      const std::lock_guard lock(storage.readersMutex_);
      if (!storage.idleReaders_.empty()) {
        connection_ = std::move(storage.idleReaders_.back());
        storage.idleReaders_.pop_back();
      }
    }
    // A new connection is opened outside the lock, so a slow open does not hold up other readers.
    if (!connection_) {
      connection_ = std::make_unique<SqliteConnection>(storage.path_);
      connection_->execute("PRAGMA query_only = ON");
    }
  }
  // Runs even after an exception; the pool only grows, up to the most calls reading at once.
  ~Reader() {
    const std::lock_guard lock(storage_.readersMutex_);
    storage_.idleReaders_.push_back(std::move(connection_));
  }
  SqliteConnection* operator->() { return connection_.get(); }

 private:
  SqliteStorage& storage_;
  std::unique_ptr<SqliteConnection> connection_;
};

SqliteStorage::SqliteStorage(const std::string& path) : path_(path), writer_(std::make_unique<SqliteConnection>(path)) {
  writer_->execute("PRAGMA journal_mode = WAL");
  writer_->execute("PRAGMA synchronous = FULL");
  // The version row is updated after each step inside this one transaction, so any throw rolls
  // everything back to the version the file had.
  writer_->transaction([&] {
    writer_->execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    Statement& current = writer_->statement("SELECT version FROM schema_version");
    int version = 0;
    // A new file starts at 0 and runs every step; a file at version 1 runs only step 2.
    if (current.with().row()) {
      version = static_cast<int>(current.integer(0));
    } else {
      writer_->execute("INSERT INTO schema_version (version) VALUES (0)");
    }
    current.with();
    if (version > schemaVersion())
      throw StorageError("the database's schema (version " + std::to_string(version) + ") is newer than this server's (" +
                         std::to_string(schemaVersion()) + ")");
    for (const SchemaStep& step : schemaSteps(SqlDialect::Sqlite)) {
      if (step.version <= version) continue;
      for (const SchemaAction& action : step.actions) {
        if (const auto* statement = std::get_if<std::string>(&action)) {
          writer_->execute(*statement);
          continue;
        }
        // All numbers are read before any row changes, so no UPDATE runs while the SELECT still
        // steps; each is bound back as the same double, so game = $2 matches.
        std::vector<double> numbers;
        Statement& without = writer_->statement(sql::kNumbersWithoutDeal);
        for (without.with(); without.row();) numbers.push_back(without.real(0));
        for (const double number : numbers)
          writer_->statement(sql::kSetDeal).with(dealKey(static_cast<float>(number)), number).run();
      }
      writer_->execute("UPDATE schema_version SET version = " + std::to_string(step.version));
    }
    return 0;
  });
}

SqliteStorage::~SqliteStorage() = default;

std::vector<StoreOutcome> SqliteStorage::store(const std::vector<GameRecord>& games) {
  // The writer serves one call at a time, which is why parallelStores() is 1.
  const std::lock_guard lock(writing_);
  return writer_->transaction([&] {
    std::vector<StoreOutcome> outcomes;
    for (const GameRecord& game : games) {
      StoreOutcome outcome;
      Statement& insert = writer_->statement(sql::kInsertGame);
      // A row comes back only for a new game; one already stored, even earlier in this batch,
      // gives none.
      if (insert.with(game.gameNumber, game.deal, game.moves, game.name, game.score, game.zavevos, game.stonesOnBoard,
                      game.takeBacks, game.date)
              .row()) {
        outcome = {insert.integer(0), true, 0, game.score, game.zavevos};
        insert.run();
      } else {
        // An existing game reports the kept entry's id, score and zavevos, not those sent.
        Statement& find = writer_->statement(sql::kFindGame);
        if (!find.with(game.deal, game.moves).row()) throw StorageError("SQLite: a stored game went missing");
        outcome = {find.integer(0), false, 0, static_cast<float>(find.real(1)), static_cast<int>(find.integer(2))};
        find.with();
      }
      Statement& above = writer_->statement(sql::kGamesAbove);
      // Counts the deal's games with a higher score, or the same score and a larger id. With (50,
      // id 3), (40, id 7), (40, id 9), game 7 has two above it: rank 3.
      above.with(game.deal, outcome.score, outcome.id).row();
      outcome.rank = above.integer(0) + 1;
      above.with();
      outcomes.push_back(outcome);
    }
    return outcomes;
  });
}

std::vector<HallEntry> SqliteStorage::hall(std::optional<int64_t> deal, int page) {
  Reader reader(*this);
  // Page 3 gives offset 40, so ranks 41 to 60 come from the place on the page, and equal scores
  // still get different ranks.
  const int64_t offset = static_cast<int64_t>(page - 1) * kHallPageSize;
  Statement& query = deal ? reader->statement(sql::kHallOfDeal).with(kHallPageSize, offset, *deal)
                                : reader->statement(sql::kHallOfAll).with(kHallPageSize, offset);
  std::vector<HallEntry> entries;
  while (query.row())
    entries.push_back({offset + static_cast<int64_t>(entries.size()) + 1, query.integer(0), query.text(1),
                       static_cast<float>(query.real(2)), static_cast<int>(query.integer(3)),
                       static_cast<float>(query.real(4)), query.text(5)});
  return entries;
}

std::optional<GameRecord> SqliteStorage::game(int64_t id) {
  Reader reader(*this);
  Statement& query = reader->statement(sql::kGameById).with(id);
  if (!query.row()) return std::nullopt;
  const auto gameNumber = static_cast<float>(query.real(0));
  // The deal is not read back but worked out again from the Game number.
  GameRecord record{gameNumber, dealKey(gameNumber), query.text(1), query.text(2), static_cast<float>(query.real(3)),
                    static_cast<int>(query.integer(4)), static_cast<int>(query.integer(5)),
                    static_cast<int>(query.integer(6)), query.text(7)};
  query.with();
  return record;
}

std::optional<float> SqliteStorage::dailyPar(const std::string& date) {
  Reader reader(*this);
  Statement& query = reader->statement(sql::kDailyPar).with(date);
  if (!query.row()) return std::nullopt;
  const auto par = static_cast<float>(query.real(0));
  query.with();
  return par;
}

void SqliteStorage::storeDailyPar(const std::string& date, float gameNumber, float par) {
  const std::lock_guard lock(writing_);
  writer_->transaction([&] {
    // A par already stored for the date is kept.
    writer_->statement(sql::kStoreDailyPar).with(date, gameNumber, par).run();
    return 0;
  });
}

}  // namespace lap::server
