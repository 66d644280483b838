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
#include "platform/files.h"

namespace lap {

namespace {

using nlohmann::json;

constexpr const char* kOutbox = "lapidora.outbox";
constexpr size_t kOutboxBytes = 4 << 20;
constexpr std::chrono::seconds kConnectTimeout{2};
constexpr std::chrono::seconds kAnswerTimeout{5};
// How long closing the game waits for a request on its way; it is sent again at the next start.
constexpr std::chrono::milliseconds kClosingPatience{200};
constexpr size_t kNewsRoom = 79;

// A saved game's bytes read as Latin-1, as the server takes them.
std::string latin1AsUtf8(std::string_view bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

std::string wholeNumber(double value) {
  std::string text = numberText(static_cast<float>(value));
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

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

  void tell(std::string line) {
    if (line.size() > kNewsRoom) line.resize(kNewsRoom);
    std::lock_guard lock(mutex);
    news.push_back(std::move(line));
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
      tell("Shared Hall of Fame not reached: the game is sent at the next start");
      return false;
    }
    const json reply = json::parse(answer->body, nullptr, false);
    if (answer->status == 200 || answer->status == 201) {
      const float number = gameNumberOf(json::parse(body, nullptr, false));
      std::string line = "Shared Hall of Fame:";
      if (reply.is_object() && reply.contains("rank") && reply["rank"].is_number())
        line += " No. " + wholeNumber(reply["rank"].get<double>()) + " for";
      line += " Game " + wholeNumber(number);
      learnToday();
      std::lock_guard lock(mutex);
      if (todaysGame && todaysPar && number == *todaysGame) line += ", the game of the day: par " + wholeNumber(*todaysPar);
      news.push_back(line.substr(0, kNewsRoom));
    } else {
      std::string reason = reply.is_object() && reply.contains("error") && reply["error"].is_string()
                               ? reply["error"].get<std::string>()
                               : "status " + std::to_string(answer->status);
      tell("Shared Hall of Fame refused the game: " + utf8ToCp437(reason));
    }
    forget(body);
    return true;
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
        wake.wait(lock, [this] { return stopping || (!queue.empty() && !unreachable); });
        if (stopping) return;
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
      state_->news.push_back("Shared Hall of Fame: the game could not be kept for sending");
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

std::optional<float> HttpSharedHall::parOf(float gameNumber) {
  if (!inBackground_) state_->learnToday();
  std::lock_guard lock(state_->mutex);
  if (state_->todaysGame == gameNumber) return state_->todaysPar;
  return std::nullopt;
}

}  // namespace lap
