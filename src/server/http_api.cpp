/*
 * Routes each request to the Hall of Fame API or to the static site, and turns storage failures
 * into 503 answers. answerRequest wraps route in a catch for StorageError, logs the failure and
 * picks the 503 message by method. route sorts by method first: POST reaches postGame only at
 * /api/games, and any method other than GET, HEAD and POST gets a 405. GET and HEAD requests then
 * pass the reads limiter before going to the hall, today, one game by id, or the site. Each of the
 * four API handlers calls failures.succeeded() once its storage call has returned, so the failure
 * log hears of successes as well as failures.
 */
#include "server/http_api.h"

#include <limits>

#include "game/game_of_the_day.h"
#include "server/api_json.h"
#include "server/deal_key.h"
#include "server/http_answers.h"
#include "server/http_target.h"
#include "server/move_text.h"
#include "server/submission.h"

namespace lap::server {

namespace {

// Accepts the bare type, or the type followed by parameters such as "; charset=utf-8"; a type in
// other letter case or with leading blanks is refused.
bool isJson(const HttpRequest& request) {
  return request.contentType == "application/json" || request.contentType.starts_with("application/json;");
}

HttpAnswer postGame(const ApiServices& services, const HttpRequest& request) {
  // The games limiter is asked before the content type or body is looked at, so an address over
  // its limit gets a 429 without its body being parsed.
  if (const auto wait = services.games.wait(request.address, RateLimiter::Clock::now()))
    return tooManyAnswer(*wait, "too many games from this address: try again in " + std::to_string(*wait) + " seconds",
                         true);
  if (!isJson(request)) return refusalAnswer(415, "the body must be application/json", true);
  auto read = readSubmission(request.body);
  if (const auto* error = std::get_if<SubmissionError>(&read)) return refusalAnswer(error->status, error->reason, true);
  const Submission& submission = std::get<Submission>(read);
  const ProvedGame& game = submission.game;
  // The record holds the proved game's fields, its moves turned into text and today's day as text,
  // so the day is the server's and not the client's.
  GameRecord record{game.gameNumber,    game.deal,        movesText(game.moves), submission.name,          game.finalScore,
                    game.zavevos,       game.stonesOnBoard, game.takeBacks,      dayText(services.today())};
  const StoreOutcome outcome = services.writer.store(std::move(record));
  services.failures.succeeded();
  // A new record gets 201 and a Location naming its id; a store that added nothing (outcome.added
  // false) gets 200 with the same kind of body.
  HttpAnswer answer = jsonAnswer(outcome.added ? 201 : 200, storedJson(outcome));
  if (outcome.added) answer.header("Location", "/api/games/" + std::to_string(outcome.id));
  return answer;
}

HttpAnswer getHall(const ApiServices& services, const HttpRequest& request) {
  std::optional<int64_t> deal;
  // Without a game parameter, deal stays empty and the whole hall is read; a value queryGameNumber
  // rejects is a 400, otherwise its deal key filters the hall.
  if (const auto game = queryValue(request.query, "game")) {
    const auto number = queryGameNumber(*game);
    if (!number) return refusalAnswer(400, "game is not a Game number", true);
    deal = dealKey(*number);
  }
  // page defaults to 1; since queryWholeNumber is bounded by kLastHallPage, the cast to int below
  // stays in range.
  long long page = 1;
  if (const auto text = queryValue(request.query, "page")) {
    const auto number = queryWholeNumber(*text, kLastHallPage);
    if (!number)
      return refusalAnswer(400, "page is not a page number of 1 to " + std::to_string(kLastHallPage), true);
    page = *number;
  }
  const std::vector<HallEntry> entries = services.storage.hall(deal, static_cast<int>(page));
  services.failures.succeeded();
  return jsonAnswer(200, hallJson(entries));
}

HttpAnswer getGame(const ApiServices& services, std::string_view idText) {
  // An id that fails to parse, a missing record, stored moves that do not parse and a game with no
  // file text all end in the same 404, which quotes the id as sent.
  const auto id = queryWholeNumber(idText, std::numeric_limits<int64_t>::max());
  const auto record = id ? services.storage.game(*id) : std::nullopt;
  // Called once storage has answered, even when no record was found, because an absent game is not
  // a storage failure.
  services.failures.succeeded();
  const auto moves = record ? movesFromText(record->moves) : std::nullopt;
  const auto text = moves ? gameFileText(record->gameNumber, *moves, record->takeBacks) : std::nullopt;
  if (!text) return refusalAnswer(404, "there is no game " + std::string(idText), true);
  HttpAnswer answer;
  answer.header("Content-Type", "text/plain; charset=us-ascii");
  answer.header("Cache-Control", "no-store");
  answer.body = *text;
  return answer;
}

HttpAnswer getToday(const ApiServices& services) {
  const Day today = services.today();
  const std::string date = dayText(today);
  const std::optional<float> par = services.storage.dailyPar(date);
  services.failures.succeeded();
  // today() is read once, so the date sent back and the date whose par is looked up are the same.
  return jsonAnswer(200, todayJson(gameOfTheDay(today), date, par));
}

bool isGameId(std::string_view text) {
  // One to 19 digits, the most digits an int64 can have; any other text after /api/games/ ends at
  // the "no such page" 404 in route.
  return !text.empty() && text.size() <= 19 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

HttpAnswer route(const ApiServices& services, const HttpRequest& request) {
  // api decides whether refusals are JSON or a line of text, including the 404 and 405 refusals.
  const bool api = request.path.starts_with("/api/");
  if (request.method == "POST") {
    if (request.path == "/api/games") return postGame(services, request);
    return refusalAnswer(404, "no such page", api);
  }
  if (request.method != "GET" && request.method != "HEAD") {
    HttpAnswer answer = refusalAnswer(405, "the method is not one of GET, HEAD and POST", api);
    answer.header("Allow", "GET, HEAD, POST");
    return answer;
  }
  // Only GET and HEAD are counted here, site requests among them; POSTs are counted by the games
  // limiter in postGame.
  if (const auto wait = services.reads.wait(request.address, RateLimiter::Clock::now()))
    return tooManyAnswer(*wait, "too many requests from this address: try again in " + std::to_string(*wait) + " seconds",
                         api);
  if (request.path == "/api/hall") return getHall(services, request);
  if (request.path == "/api/today") return getToday(services);
  constexpr std::string_view kGames = "/api/games/";
  if (request.path.starts_with(kGames) && isGameId(std::string_view(request.path).substr(kGames.size())))
    return getGame(services, std::string_view(request.path).substr(kGames.size()));
  // Any other /api/ path, and every path when no site is served, is a 404.
  if (api || services.site == nullptr) return refusalAnswer(404, "no such page", api);
  return services.site->answer(request);
}

}  // namespace

// Only StorageError is turned into an answer here; any other exception leaves this function.
HttpAnswer answerRequest(const ApiServices& services, const HttpRequest& request) {
  try {
    return route(services, request);
  } catch (const StorageError& error) {
    services.failures.failed(error.what(), FailureLog::Clock::now());
    return unavailableAnswer(request.method == "POST" ? "the Hall of Fame cannot store games now: try again later"
                                                      : "the Hall of Fame cannot be read now: try again later");
  }
}

}  // namespace lap::server
