// server_load: the load test's client. Sends distinct games the engine played to lapidora-server
// from many connections at once, then reads every one back from other connections, and reports
// games per second, latencies, and games lost or stored twice. Loopback servers only.
//
// server_load PORT[,PORT...] [GAMES [WRITERS [READERS [FIRST_GAME_NUMBER]]]]
// Writers and readers take the servers in turn. Gives up after two minutes.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "random_games.h"
#include "server/game_proof.h"
#include "server/move_text.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeLimit = std::chrono::minutes(2);

struct Sent {
  std::string body;
  std::string moves;  // as the server keeps them
  int64_t id = 0;
  int status = 0;
};

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// Runs `work(thread, client)` on `threads` threads, each with a keep-alive connection to a server
// taken in turn; returns every latency measured.
template <class Work>
std::vector<double> inParallel(const std::vector<int>& ports, int threads, Work work) {
  std::vector<std::vector<double>> latencies(threads);
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      httplib::Client client("127.0.0.1", ports[t % ports.size()]);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(10);
      client.set_read_timeout(10);
      work(t, client, latencies[t]);
    });
  for (std::thread& thread : running) thread.join();
  std::vector<double> all;
  for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: server_load PORT[,PORT...] [GAMES [WRITERS [READERS [FIRST_GAME_NUMBER]]]]\n");
    return 2;
  }
  std::vector<int> ports;
  for (const char* part = argv[1]; *part != '\0';) {
    char* end = nullptr;
    ports.push_back(static_cast<int>(std::strtol(part, &end, 10)));
    part = *end == ',' ? end + 1 : end;
  }
  const int games = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int writers = argc > 3 ? std::atoi(argv[3]) : 50;
  const int readers = argc > 4 ? std::atoi(argv[4]) : 20;
  const long first = argc > 5 ? std::atol(argv[5]) : 1;
  const auto deadline = Clock::now() + kTimeLimit;

  // Distinct games: one of each Game number, some passing stones on, some ended early.
  std::vector<Sent> sent(games);
  for (int i = 0; i < games; ++i) {
    const auto number = static_cast<float>(first + i);
    const lap::server::RandomPlay play{static_cast<uint32_t>(i + 1), i % 3 == 0 ? 0.05 : 0.0, 40 + i % 27, i % 4};
    const std::string text = lap::server::gameText(number, lap::server::randomGame(number, play));
    sent[i].body = nlohmann::json{{"name", "LOAD " + std::to_string(i % 1000)}, {"game", text}}.dump();
    sent[i].moves = lap::server::movesText(std::get<lap::server::ProvedGame>(lap::server::proveGame(text)).moves);
  }

  std::atomic<int> next{0};
  const auto writeStart = Clock::now();
  const std::vector<double> writes = inParallel(ports, writers, [&](int, httplib::Client& client, auto& latencies) {
    for (int i = next++; i < games && Clock::now() < deadline; i = next++) {
      const auto start = Clock::now();
      const auto answer = client.Post("/api/games", sent[i].body, "application/json");
      latencies.push_back(milliseconds(Clock::now() - start));
      if (!answer) continue;
      sent[i].status = answer->status;
      if (answer->status == 201 || answer->status == 200)
        sent[i].id = nlohmann::json::parse(answer->body).at("id").get<int64_t>();
    }
  });
  const double writeSeconds = std::chrono::duration<double>(Clock::now() - writeStart).count();

  // Every game read back from its id, and every page of the Hall of Fame.
  std::atomic<int> lost{0};
  std::atomic<int> listed{0};
  const int pages = games / 20 + 2;
  next = 0;
  const auto readStart = Clock::now();
  const std::vector<double> reads = inParallel(ports, readers, [&](int, httplib::Client& client, auto& latencies) {
    for (int i = next++; i < games + pages && Clock::now() < deadline; i = next++) {
      const auto start = Clock::now();
      if (i < games) {
        const auto answer = client.Get("/api/games/" + std::to_string(sent[i].id));
        latencies.push_back(milliseconds(Clock::now() - start));
        if (sent[i].id == 0 || !answer || answer->status != 200) {
          ++lost;
          continue;
        }
        const auto proof = lap::server::proveGame(answer->body);
        const auto* game = std::get_if<lap::server::ProvedGame>(&proof);
        if (game == nullptr || lap::server::movesText(game->moves) != sent[i].moves) ++lost;
      } else {
        const auto answer = client.Get("/api/hall?page=" + std::to_string(i - games + 1));
        latencies.push_back(milliseconds(Clock::now() - start));
        if (answer && answer->status == 200) listed += static_cast<int>(nlohmann::json::parse(answer->body).at("entries").size());
      }
    }
  });
  const double readSeconds = std::chrono::duration<double>(Clock::now() - readStart).count();

  int created = 0;
  std::set<int64_t> ids;
  for (const Sent& each : sent) {
    created += each.status == 201;
    if (each.id != 0) ids.insert(each.id);
  }
  const int duplicated = listed - static_cast<int>(ids.size());
  std::printf("games sent %d: %d stored (201), %d other answers, %.0f games/s, p50 %.1f ms, p99 %.1f ms, max %.1f ms\n",
              games, created, games - created, games / writeSeconds, percentile(writes, 0.5), percentile(writes, 0.99),
              percentile(writes, 1.0));
  std::printf("reads %zu: %.0f reads/s, p50 %.1f ms, p99 %.1f ms; lost %d, listed %d, duplicated %d\n", reads.size(),
              static_cast<double>(reads.size()) / readSeconds, percentile(reads, 0.5), percentile(reads, 0.99),
              static_cast<int>(lost), static_cast<int>(listed), duplicated);
  return created == games && lost == 0 && duplicated == 0 ? 0 : 1;
}
