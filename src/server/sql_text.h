#pragma once

// The statements both databases run. Their parameters are $1, $2, ...: PostgreSQL numbers them so,
// and SQLite takes each as a named parameter, bound by its name. Values go in as parameters only,
// never into the text.
namespace lap::server::sql {

constexpr const char* kInsertGame =
    "INSERT INTO games (game, deal, moves, name, score, zavevos, stones, take_backs, played_on) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (deal, moves) DO NOTHING RETURNING id";
constexpr const char* kFindGame = "SELECT id, score, zavevos FROM games WHERE deal = $1 AND moves = $2";
constexpr const char* kGamesAbove =
    "SELECT COUNT(*) FROM games WHERE deal = $1 AND (score, id) > ($2, $3)";
constexpr const char* kHallOfAll =
    "SELECT id, name, score, zavevos, game, played_on FROM games ORDER BY score DESC, id DESC LIMIT $1 OFFSET $2";
constexpr const char* kHallOfDeal =
    "SELECT id, name, score, zavevos, game, played_on FROM games WHERE deal = $3 "
    "ORDER BY score DESC, id DESC LIMIT $1 OFFSET $2";
constexpr const char* kGameById =
    "SELECT game, moves, name, score, zavevos, stones, take_backs, played_on FROM games WHERE id = $1";
constexpr const char* kDailyPar = "SELECT par FROM daily_par WHERE day = $1";
constexpr const char* kStoreDailyPar =
    "INSERT INTO daily_par (day, game, par) VALUES ($1, $2, $3) ON CONFLICT (day) DO NOTHING";

// Bringing a database to the schema keyed by deal: the Game numbers whose games have no deal key
// yet, and the key set for one of them.
constexpr const char* kNumbersWithoutDeal = "SELECT DISTINCT game FROM games WHERE deal IS NULL";
constexpr const char* kSetDeal = "UPDATE games SET deal = $1 WHERE game = $2 AND deal IS NULL";

}  // namespace lap::server::sql
