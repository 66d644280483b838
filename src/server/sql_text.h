#pragma once

// The statements both databases run. Their parameters are $1, $2, ...: PostgreSQL numbers them so,
// and SQLite takes each as a named parameter, bound by its name. Values go in as parameters only,
// never into the text.
namespace lap::server::sql {

constexpr const char* kInsertGame =
    "INSERT INTO games (game, moves, name, score, zavevos, stones, take_backs, played_on) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (game, moves) DO NOTHING RETURNING id";
constexpr const char* kFindGame = "SELECT id, score, zavevos FROM games WHERE game = $1 AND moves = $2";
constexpr const char* kGamesAbove =
    "SELECT COUNT(*) FROM games WHERE game = $1 AND (score > $2 OR (score = $2 AND id > $3))";
constexpr const char* kHallOfAll =
    "SELECT id, name, score, zavevos, game, played_on FROM games ORDER BY score DESC, id DESC LIMIT $1 OFFSET $2";
constexpr const char* kHallOfGame =
    "SELECT id, name, score, zavevos, game, played_on FROM games WHERE game = $3 "
    "ORDER BY score DESC, id DESC LIMIT $1 OFFSET $2";
constexpr const char* kGameById =
    "SELECT game, moves, name, score, zavevos, stones, take_backs, played_on FROM games WHERE id = $1";
constexpr const char* kDailyPar = "SELECT par FROM daily_par WHERE day = $1";
constexpr const char* kStoreDailyPar =
    "INSERT INTO daily_par (day, game, par) VALUES ($1, $2, $3) ON CONFLICT (day) DO NOTHING";

}  // namespace lap::server::sql
