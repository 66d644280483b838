#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/checked.h"
#include "server/day.h"

namespace lap::server {

struct ServerOptions {
  std::string database;  // an SQLite file, or a postgresql:// URL
  std::string host = "127.0.0.1";
  int port = 8080;       // 0: any free port (the one taken is printed)
  std::string site;      // the folder served at /, none when empty
  int threads = 64;      // requests worked on at once (the connections are served apart from them)
  int gamesPerMinute = 30;
  int readsPerMinute = 600;  // GETs one address may make a minute
  std::string proxy;     // a reverse proxy's address, whose requests count by X-Forwarded-For
  uint64_t parPositions = 10000000;
  std::optional<Day> date;  // the day taken as today instead of the system's
  bool help = false;
  bool version = false;
};

Checked<ServerOptions> parseServerOptions(const std::vector<std::string>& arguments);
std::string serverUsage();

}  // namespace lap::server
