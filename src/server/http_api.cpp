#include "server/http_api.h"

#include <sys/socket.h>

#include <cstdio>

#include "game/game_of_the_day.h"
#include "server/api_json.h"
#include "server/move_text.h"
#include "server/submission.h"

namespace lap::server {

namespace {

constexpr int kBacklog = 1024;
constexpr time_t kTimeoutSeconds = 5;
constexpr size_t kRequestsPerConnection = 1000;

void answerJson(httplib::Response& response, int status, const std::string& body) {
  response.status = status;
  response.set_header("Cache-Control", "no-store");
  response.set_content(body, "application/json");
}

void refuse(httplib::Response& response, int status, std::string_view reason) {
  answerJson(response, status, errorJson(reason));
}

bool isJson(const httplib::Request& request) {
  const std::string type = request.get_header_value("Content-Type");
  return type == "application/json" || type.starts_with("application/json;");
}

void postGame(const ApiServices& services, const httplib::Request& request, httplib::Response& response) {
  if (const auto wait = services.limiter.wait(request.remote_addr, RateLimiter::Clock::now())) {
    response.set_header("Retry-After", std::to_string(*wait));
    refuse(response, 429, "too many games from this address: try again in " + std::to_string(*wait) + " seconds");
    return;
  }
  if (!isJson(request)) {
    refuse(response, 415, "the body must be application/json");
    return;
  }
  auto read = readSubmission(request.body);
  if (const auto* error = std::get_if<SubmissionError>(&read)) {
    refuse(response, error->status, error->reason);
    return;
  }
  const Submission& submission = std::get<Submission>(read);
  const ProvedGame& game = submission.game;
  GameRecord record{game.gameNumber, movesText(game.moves), submission.name,         game.finalScore, game.zavevos,
                    game.stonesOnBoard, game.takeBacks,     dayText(services.today())};
  try {
    const StoreOutcome outcome = services.writer.store(std::move(record));
    if (outcome.added) response.set_header("Location", "/api/games/" + std::to_string(outcome.id));
    answerJson(response, outcome.added ? 201 : 200, storedJson(outcome));
  } catch (const StorageError& error) {
    std::fprintf(stderr, "lapidora-server: a game was not stored: %s\n", error.what());
    refuse(response, 503, "the Hall of Fame cannot store games now: try again later");
  }
}

void getHall(const ApiServices& services, const httplib::Request& request, httplib::Response& response) {
  std::optional<float> gameNumber;
  if (request.has_param("game")) {
    gameNumber = queryGameNumber(request.get_param_value("game"));
    if (!gameNumber) return refuse(response, 400, "game is not a Game number");
  }
  long long page = 1;
  if (request.has_param("page")) {
    const auto number = queryWholeNumber(request.get_param_value("page"), kLastHallPage);
    if (!number) return refuse(response, 400, "page is not a page number of 1 to " + std::to_string(kLastHallPage));
    page = *number;
  }
  answerJson(response, 200, hallJson(services.storage.hall(gameNumber, static_cast<int>(page))));
}

void getGame(const ApiServices& services, const httplib::Request& request, httplib::Response& response) {
  const auto id = queryWholeNumber(request.matches[1].str(), std::numeric_limits<int64_t>::max());
  const auto record = id ? services.storage.game(*id) : std::nullopt;
  const auto moves = record ? movesFromText(record->moves) : std::nullopt;
  const auto text = moves ? gameFileText(record->gameNumber, *moves, record->takeBacks) : std::nullopt;
  if (!text) return refuse(response, 404, "there is no game " + request.matches[1].str());
  response.set_header("Cache-Control", "no-store");
  response.set_content(*text, "text/plain; charset=us-ascii");
}

void getToday(const ApiServices& services, httplib::Response& response) {
  const Day today = services.today();
  const std::string date = dayText(today);
  answerJson(response, 200, todayJson(gameOfTheDay(today), date, services.storage.dailyPar(date)));
}

std::string statusReason(int status) {
  switch (status) {
    case 404: return "no such page";
    case 413: return "the body is larger than " + std::to_string(kLargestBody / 1024) + " KB";
    case 414: return "the address is too long";
    default: return "the request was refused (" + std::to_string(status) + ")";
  }
}

// Wraps a handler: a database that fails answers 503.
template <class Handler>
httplib::Server::Handler guarded(Handler handler) {
  return [handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(request, response);
    } catch (const StorageError& error) {
      std::fprintf(stderr, "lapidora-server: %s\n", error.what());
      refuse(response, 503, "the Hall of Fame cannot be read now: try again later");
    }
  };
}

}  // namespace

int HttpServer::bindAddress(const std::string& host, int port) {
  const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  if (bound > 0) ::listen(svr_sock_, kBacklog);
  return bound;
}

void setUpHttp(HttpServer& http, const ServerOptions& options, ApiServices services) {
  const int threads = options.threads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http.set_tcp_nodelay(true);
  http.set_payload_max_length(kLargestBody);
  http.set_read_timeout(kTimeoutSeconds);
  http.set_write_timeout(kTimeoutSeconds);
  http.set_keep_alive_timeout(kTimeoutSeconds);
  http.set_keep_alive_max_count(kRequestsPerConnection);
  http.set_default_headers({{"X-Content-Type-Options", "nosniff"}});

  http.Post("/api/games", guarded([services](const httplib::Request& request, httplib::Response& response) {
    postGame(services, request, response);
  }));
  http.Get("/api/hall", guarded([services](const httplib::Request& request, httplib::Response& response) {
    getHall(services, request, response);
  }));
  http.Get(R"(/api/games/([0-9]{1,19}))", guarded([services](const httplib::Request& request, httplib::Response& response) {
    getGame(services, request, response);
  }));
  http.Get("/api/today", guarded([services](const httplib::Request&, httplib::Response& response) {
    getToday(services, response);
  }));

  // Answers without a body of their own (no such route, a body too large, a bad request) say
  // why, as JSON under /api.
  http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& request,
                                                                 httplib::Response& response) {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const std::string reason = statusReason(response.status);
    if (request.path.starts_with("/api/")) {
      response.set_content(errorJson(reason), "application/json");
    } else {
      response.set_content(reason + "\n", "text/plain");
    }
    return httplib::Server::HandlerResponse::Handled;
  }));
  http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& exception) {
      std::fprintf(stderr, "lapidora-server: %s\n", exception.what());
    } catch (...) {
      std::fprintf(stderr, "lapidora-server: an unknown failure\n");
    }
    refuse(response, 500, "the server failed on this request");
  });

  if (!options.site.empty()) {
    http.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    http.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
    http.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    http.set_mount_point("/", options.site);
  }
}

}  // namespace lap::server
