#include "server/schema.h"

namespace lap::server {

namespace {

std::vector<SchemaStep> steps(SqlDialect dialect) {
  const bool postgres = dialect == SqlDialect::Postgres;
  const std::string id = postgres ? "id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY" : "id INTEGER PRIMARY KEY";
  const std::string real = postgres ? "DOUBLE PRECISION" : "REAL";
  return {
      {1,
       {// A game is its Game number and its moves: the same game sent twice is stored once.
        "CREATE TABLE games (" + id + ", game " + real + " NOT NULL, moves TEXT NOT NULL, name TEXT NOT NULL, score " +
            real +
            " NOT NULL, zavevos INTEGER NOT NULL, stones INTEGER NOT NULL, take_backs INTEGER NOT NULL, "
            "played_on TEXT NOT NULL, UNIQUE (game, moves))",
        "CREATE INDEX games_by_score ON games (score DESC, id DESC)",
        "CREATE INDEX games_by_game ON games (game, score DESC, id DESC)",
        "CREATE TABLE daily_par (day TEXT PRIMARY KEY, game " + real + " NOT NULL, par " + real + " NOT NULL)"}},
  };
}

}  // namespace

const std::vector<SchemaStep>& schemaSteps(SqlDialect dialect) {
  static const std::vector<SchemaStep> sqlite = steps(SqlDialect::Sqlite);
  static const std::vector<SchemaStep> postgres = steps(SqlDialect::Postgres);
  return dialect == SqlDialect::Postgres ? postgres : sqlite;
}

int schemaVersion() { return schemaSteps(SqlDialect::Sqlite).back().version; }

}  // namespace lap::server
