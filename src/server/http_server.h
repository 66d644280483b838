#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/http_exchange.h"

namespace lap::server {

// The limits every connection is held to.
struct ConnectionLimits {
  std::chrono::milliseconds idle{5000};         // waiting for a request's first byte, kept alive
  std::chrono::milliseconds request{5000};      // a request's head and body, from its first byte
  std::chrono::milliseconds answer{3000};       // the answer, from the whole request
  std::chrono::milliseconds write{10000};       // writing an answer, and a second more for every 16 KB
  size_t largestHead = 8 * 1024;
  size_t largestBody = 16 * 1024;
  size_t requestsPerConnection = 1000;
  size_t connectionsPerAddress = 128;
  std::string proxy;                            // a reverse proxy's address: see HttpServer
};

// HTTP/1.1 on Boost.Beast and Boost.Asio: a few threads serve every connection as events (a slow
// connection holds no thread), and the requests, once whole, are answered on a pool of workers
// that may wait for the database. Every connection is held to its limits: a request must arrive
// whole within its time, a body larger than allowed is refused as it comes, chunked or not, an
// idle connection is closed, and one address may hold only so many connections. An answer that
// does not come in time is a 503. Requests from the proxy's address count under the last address
// of X-Forwarded-For, and its connections are not bounded per address.
class HttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  HttpServer(ConnectionLimits limits, int workers, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; returns the port, or -1 with the reason in `error`.
  int listen(const std::string& host, int port, std::string& error);
  // Serves until stop() is called (from any thread, a signal's included).
  void run();
  void stop();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace lap::server
