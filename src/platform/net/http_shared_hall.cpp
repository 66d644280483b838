#include "platform/net/http_shared_hall.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "formats/cp437.h"
#include "formats/lines.h"
#include "formats/number_text.h"
#include "platform/disk/files.h"
#include "platform/net/shared_hall_news.h"

namespace lap {

namespace {

using nlohmann::json;

constexpr const char* kOutbox = kSharedHallOutbox;
constexpr const char* kOutboxLog = kSharedHallOutboxLog;
constexpr size_t kOutboxBytes = 4 << 20;
constexpr std::chrono::seconds kConnectTimeout{2};
constexpr std::chrono::seconds kAnswerTimeout{5};
// How long closing the game waits for a request on its way; it is sent again at the next start.
constexpr std::chrono::milliseconds kClosingPatience{200};

}  // namespace

struct HttpSharedHall::State {
  explicit State(std::string serverAddress) : address(std::move(serverAddress)) {}

  const std::string address;
  // A file system of its own, which the thread may use whatever becomes of the machine.
  const FileSystem files{"."};
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> queue;  // request bodies waiting to go, in the order of the outbox
  std::deque<std::string> news;
  bool stopping = false;
  bool busy = false;
  bool unreachable = false;       // after a failure nothing more is tried until the next start
  std::optional<float> todaysGame;
  std::optional<float> todaysPar;
  bool bestAsked = false;
  std::optional<SharedScores> best;

  void tell(const ShareOutcome& outcome) {
    std::lock_guard lock(mutex);
    news.push_back(shareNews(outcome));
  }

  httplib::Client client() const {
    httplib::Client client(address);
    client.set_connection_timeout(kConnectTimeout);
    client.set_read_timeout(kAnswerTimeout);
    client.set_write_timeout(kAnswerTimeout);
    return client;
  }

  void learnToday() {
    httplib::Client http = client();
    const httplib::Result answer = http.Get("/api/today");
    if (!answer || answer->status != 200) return;
    const json today = json::parse(answer->body, nullptr, false);
    if (!today.is_object() || !today.contains("game") || !today["game"].is_number()) return;
    std::lock_guard lock(mutex);
    todaysGame = today["game"].get<float>();
    todaysPar = today.contains("par") && today["par"].is_number() ? std::optional(today["par"].get<float>()) : std::nullopt;
  }

  // The server's best scores over all games, first page.
  SharedScores askBest() const {
    SharedScores scores;
    httplib::Client http = client();
    const httplib::Result answer = http.Get("/api/hall");
    if (!answer) {
      scores.failure = bestScoresFailure(0);
      return scores;
    }
    const json reply = json::parse(answer->body, nullptr, false);
    if (answer->status != 200 || !reply.is_object() || !reply.contains("entries") || !reply["entries"].is_array()) {
      scores.failure = bestScoresFailure(answer->status);
      return scores;
    }
    for (const json& entry : reply["entries"]) {
      const auto number = [&](const char* key) {
        return entry.contains(key) && entry[key].is_number() ? entry[key].get<double>() : 0.0;
      };
      const auto text = [&](const char* key) {
        return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : std::string();
      };
      if (!entry.is_object()) continue;
      scores.entries.push_back({static_cast<int>(number("rank")), utf8ToCp437(text("name")),
                                static_cast<float>(number("score")), static_cast<int>(number("zavevos")),
                                static_cast<float>(number("game")), text("date")});
    }
    return scores;
  }

  // The outbox without one request (the first of that text): it has been answered for.
  void forget(const std::string& body) {
    std::lock_guard lock(mutex);
    const auto file = files.readFirst(kOutbox, kOutboxBytes);
    if (!file.ok()) return;
    std::string rest;
    bool dropped = false;
    for (const std::string& line : splitLines(file.value)) {
      if (!dropped && line == body) {
        dropped = true;
        continue;
      }
      if (!line.empty()) rest += line + "\n";
    }
    if (rest.empty()) files.removeFile(kOutbox);
    else files.replaceFile(kOutbox, rest);
  }

  // Sends one request; false when the server could not be reached or was too busy to answer.
  bool deliver(const std::string& body) {
    httplib::Client http = client();
    const httplib::Result answer = http.Post("/api/games", body, "application/json");
    if (!answer || answer->status == 429 || answer->status >= 500) {
      tell({ShareOutcome::Kind::NotReached, std::nullopt, 0, std::nullopt, {}});
      return false;
    }
    const json reply = json::parse(answer->body, nullptr, false);
    if (answer->status == 200 || answer->status == 201) {
      ShareOutcome stored{ShareOutcome::Kind::Stored, std::nullopt, 0, std::nullopt, {}};
      stored.game = gameNumberOf(json::parse(body, nullptr, false));
      if (reply.is_object() && reply.contains("rank") && reply["rank"].is_number()) stored.rank = reply["rank"].get<double>();
      learnToday();
      std::lock_guard lock(mutex);
      if (todaysGame && todaysPar && stored.game == *todaysGame) stored.par = todaysPar;
      news.push_back(shareNews(stored));
    } else {
      std::string reason = reply.is_object() && reply.contains("error") && reply["error"].is_string()
                               ? reply["error"].get<std::string>()
                               : "status " + std::to_string(answer->status);
      tell({ShareOutcome::Kind::Refused, std::nullopt, 0, std::nullopt, reason});
      // A game that cannot be logged stays in the outbox rather than vanish.
      if (!logRefusal(body, answer->status, reason)) return true;
    }
    forget(body);
    return true;
  }

  // Appends a refused request to the outbox's log with the server's reason; false when it could
  // not be written.
  bool logRefusal(const std::string& body, int status, const std::string& reason) {
    json line = json::parse(body, nullptr, false);
    if (!line.is_object()) line = json{{"request", body}};
    line["refused"] = reason;
    line["status"] = status;
    std::lock_guard lock(mutex);
    return files.appendFile(kOutboxLog, line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n") == 0;
  }

  // The Game number written in a request's saved game (line 218).
  static float gameNumberOf(const json& sent) {
    if (!sent.is_object() || !sent.contains("game") || !sent["game"].is_string()) return 0;
    const std::vector<std::string> lines = splitLines(sent["game"].get<std::string>());
    return lines.size() > 217 ? static_cast<float>(readNumber(lines[217])) : 0;
  }

  void work() {
    learnToday();
    for (;;) {
      std::string body;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || bestAsked || (!queue.empty() && !unreachable); });
        if (stopping) return;
        if (bestAsked) {
          bestAsked = false;
          busy = true;
          lock.unlock();
          SharedScores scores = askBest();
          lock.lock();
          busy = false;
          best = std::move(scores);
          wake.notify_all();
          continue;
        }
        body = std::move(queue.front());
        queue.pop_front();
        busy = true;
      }
      const bool reached = deliver(body);
      std::lock_guard lock(mutex);
      busy = false;
      if (!reached) unreachable = true;
      wake.notify_all();
    }
  }
};

HttpSharedHall::HttpSharedHall(std::string address, bool inBackground)
    : state_(std::make_shared<State>(std::move(address))), inBackground_(inBackground) {
  // Games an earlier run could not send go first.
  const auto kept = state_->files.readFirst(kOutbox, kOutboxBytes);
  if (kept.ok())
    for (const std::string& line : splitLines(kept.value))
      if (!line.empty()) state_->queue.push_back(line);
  if (inBackground_) std::thread([state = state_] { state->work(); }).detach();
  else deliverWaiting();
}

HttpSharedHall::~HttpSharedHall() {
  std::unique_lock lock(state_->mutex);
  state_->stopping = true;
  state_->wake.notify_all();
  // A request on its way is waited for a moment; after that it is sent again at the next start.
  state_->wake.wait_for(lock, kClosingPatience, [this] { return !state_->busy; });
}

void HttpSharedHall::send(const std::string& name, const std::string& gameText) {
  const std::string body = json{{"name", cp437ToUtf8(name)}, {"game", latin1AsUtf8(gameText)}}.dump();
  {
    std::lock_guard lock(state_->mutex);
    if (state_->files.appendFile(kOutbox, body + "\n") != 0) {
      state_->news.push_back(shareNews({ShareOutcome::Kind::NotKept, std::nullopt, 0, std::nullopt, {}}));
      return;
    }
    state_->queue.push_back(body);
    state_->unreachable = false;
  }
  if (inBackground_) state_->wake.notify_all();
  else deliverWaiting();
}

void HttpSharedHall::deliverWaiting() {
  // At once, in the order they came, until the server cannot be reached, as the thread would.
  while (true) {
    std::string next;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->queue.empty()) return;
      next = std::move(state_->queue.front());
      state_->queue.pop_front();
    }
    if (!state_->deliver(next)) return;
  }
}

std::optional<std::string> HttpSharedHall::takeNews() {
  std::lock_guard lock(state_->mutex);
  if (state_->news.empty()) return std::nullopt;
  std::string line = std::move(state_->news.front());
  state_->news.pop_front();
  return line;
}

void HttpSharedHall::askBestScores() {
  if (!inBackground_) {
    SharedScores scores = state_->askBest();
    std::lock_guard lock(state_->mutex);
    state_->best = std::move(scores);
    return;
  }
  std::lock_guard lock(state_->mutex);
  state_->best.reset();
  state_->bestAsked = true;
  state_->wake.notify_all();
}

std::optional<SharedScores> HttpSharedHall::takeBestScores() {
  std::lock_guard lock(state_->mutex);
  std::optional<SharedScores> scores = std::move(state_->best);
  state_->best.reset();
  return scores;
}

std::optional<float> HttpSharedHall::parOf(float gameNumber) {
  if (!inBackground_) state_->learnToday();
  std::lock_guard lock(state_->mutex);
  if (state_->todaysGame == gameNumber) return state_->todaysPar;
  return std::nullopt;
}

}  // namespace lap
