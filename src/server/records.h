#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace lap::server {

// A proved game as the Hall of Fame stores it.
struct GameRecord {
  float gameNumber = 0;
  int64_t deal = 0;   // dealKey of the Game number
  std::string moves;  // movesText: with the deal, the game's identity
  std::string name;
  float score = 0;    // the final score
  int zavevos = 0;
  int stonesOnBoard = 0;
  int takeBacks = 0;
  std::string date;   // YYYY-MM-DD (UTC) when it was first stored
};

// What storing a game came to: its entry (the first one when the same game was there already)
// and that entry's rank among the games of its deal.
struct StoreOutcome {
  int64_t id = 0;
  bool added = false;
  int64_t rank = 0;
  float score = 0;
  int zavevos = 0;
};

// A line of the Hall of Fame: best score first; of equal scores the later one first, as the
// game's own Hall of Fame ranks them.
struct HallEntry {
  int64_t rank = 0;
  int64_t id = 0;
  std::string name;
  float score = 0;
  int zavevos = 0;
  float gameNumber = 0;
  std::string date;
};

constexpr int kHallPageSize = 20;
constexpr int kLastHallPage = 500;  // 10,000 places: deeper pages cost the database too much

}  // namespace lap::server
