#pragma once
#include <functional>
#include <httplib.h>
#include <string>

#include "server/day.h"
#include "server/game_writer.h"
#include "server/options.h"
#include "server/rate_limiter.h"
#include "server/storage.h"

namespace lap::server {

// What the API's answers are made from.
struct ApiServices {
  Storage& storage;
  GameWriter& writer;
  RateLimiter& limiter;
  std::function<Day()> today;
};

// The HTTP server: the library's, binding with room for many connections that wait to be
// accepted (the library itself asks for only 5).
class HttpServer : public httplib::Server {
 public:
  // Binds the address; returns the port, or -1.
  int bindAddress(const std::string& host, int port);
};

constexpr size_t kLargestBody = 16 * 1024;  // a saved game is under 4 KB

// Limits and timeouts of every connection, the routes of /api and, when a folder is given, the
// static site at /.
void setUpHttp(HttpServer& http, const ServerOptions& options, ApiServices services);

}  // namespace lap::server
