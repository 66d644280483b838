#pragma once
#include <functional>

#include "server/day.h"
#include "server/failure_log.h"
#include "server/game_writer.h"
#include "server/http_exchange.h"
#include "server/rate_limiter.h"
#include "server/static_site.h"
#include "server/storage.h"

namespace lap::server {

// What the API's answers are made from.
struct ApiServices {
  Storage& storage;
  GameWriter& writer;
  RateLimiter& games;  // games an address may send
  RateLimiter& reads;  // GETs an address may make
  FailureLog& failures;
  const StaticSite* site;  // the folder served at /, or none
  std::function<Day()> today;
};

constexpr size_t kLargestBody = 16 * 1024;  // a saved game is under 4 KB

// The answer to one request: the routes of /api and, when there is one, the static site at /.
// It may wait for the database, within the storage's and the writer's bounds.
HttpAnswer answerRequest(const ApiServices& services, const HttpRequest& request);

}  // namespace lap::server
