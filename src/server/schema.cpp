#include "server/schema.h"

namespace lap::server {

namespace {

std::vector<SchemaStep> steps(SqlDialect dialect) {
  const bool postgres = dialect == SqlDialect::Postgres;
  const std::string id = postgres ? "id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY" : "id INTEGER PRIMARY KEY";
  const std::string real = postgres ? "DOUBLE PRECISION" : "REAL";
  const std::string big = postgres ? "BIGINT" : "INTEGER";
  const std::string entry = "name TEXT NOT NULL, score " + real +
                            " NOT NULL, zavevos INTEGER NOT NULL, stones INTEGER NOT NULL, take_backs INTEGER NOT NULL, "
                            "played_on TEXT NOT NULL";
  const std::string columns = "id, game, deal, moves, name, score, zavevos, stones, take_backs, played_on";
  // Schema version 2: a game is its deal and its moves, whatever Game number of that deal it came under.
  // The copies of one game stored before under other numbers leave the Hall of Fame for
  // merged_games, which names the entry kept (the first).
  std::vector<SchemaAction> byDeal = {
      "ALTER TABLE games ADD COLUMN deal " + big,
      FillDeals{},
      "CREATE TABLE merged_games (id " + big + " PRIMARY KEY, kept_id " + big + " NOT NULL, game " + real +
          " NOT NULL, deal " + big + " NOT NULL, moves TEXT NOT NULL, " + entry + ")",
      "INSERT INTO merged_games (id, kept_id, game, deal, moves, name, score, zavevos, stones, take_backs, played_on) "
      "SELECT g.id, f.first, g.game, g.deal, g.moves, g.name, g.score, g.zavevos, g.stones, g.take_backs, g.played_on "
      "FROM games g JOIN "
          "(SELECT deal, moves, MIN(id) AS first FROM games GROUP BY deal, moves HAVING COUNT(*) > 1) f "
          "ON g.deal = f.deal AND g.moves = f.moves WHERE g.id <> f.first",
      "DELETE FROM games WHERE id IN (SELECT id FROM merged_games)",
  };
  if (postgres) {
    byDeal.insert(byDeal.end(), {
        "ALTER TABLE games ALTER COLUMN deal SET NOT NULL",
        "ALTER TABLE games DROP CONSTRAINT IF EXISTS games_game_moves_key",
        "ALTER TABLE games ADD CONSTRAINT games_deal_moves_key UNIQUE (deal, moves)",
        "DROP INDEX games_by_game",
        "CREATE INDEX games_by_deal ON games (deal, score DESC, id DESC)",
    });
  } else {
    // SQLite changes a table's keys by making it again.
    byDeal.insert(byDeal.end(), {
        "CREATE TABLE games_by_deal_and_moves (" + id + ", game " + real + " NOT NULL, deal " + big +
            " NOT NULL, moves TEXT NOT NULL, " + entry + ", UNIQUE (deal, moves))",
        "INSERT INTO games_by_deal_and_moves (" + columns + ") SELECT " + columns + " FROM games",
        "DROP TABLE games",
        "ALTER TABLE games_by_deal_and_moves RENAME TO games",
        "CREATE INDEX games_by_score ON games (score DESC, id DESC)",
        "CREATE INDEX games_by_deal ON games (deal, score DESC, id DESC)",
    });
  }
  return {
      {1,
       {// A game is its Game number and its moves: the same game sent twice is stored once.
        "CREATE TABLE games (" + id + ", game " + real + " NOT NULL, moves TEXT NOT NULL, " + entry +
            ", UNIQUE (game, moves))",
        "CREATE INDEX games_by_score ON games (score DESC, id DESC)",
        "CREATE INDEX games_by_game ON games (game, score DESC, id DESC)",
        "CREATE TABLE daily_par (day TEXT PRIMARY KEY, game " + real + " NOT NULL, par " + real + " NOT NULL)"}},
      {2, byDeal},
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
