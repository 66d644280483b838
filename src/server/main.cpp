// lapidora-server: the shared Hall of Fame. Proves every game sent by replaying it with the
// game's engine, stores it in SQLite or PostgreSQL, and serves the Hall of Fame, the game of the
// day with its par and, when asked, the web page.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "server/daily_par.h"
#include "server/http_api.h"
#include "server/http_server.h"
#include "server/options.h"

namespace {

using namespace lap::server;

constexpr std::chrono::seconds kFailureLogInterval{10};

bool isFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int serve(const ServerOptions& options) {
  std::unique_ptr<Storage> storage;
  std::unique_ptr<StaticSite> site;
  try {
    storage = openStorage(options.database);
    if (!options.site.empty()) site = std::make_unique<StaticSite>(options.site);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lapidora-server: %s\n", error.what());
    return 1;
  }
  const std::optional<Day> date = options.date;
  const std::function<Day()> today = [date] { return date ? *date : utcToday(); };
  GameWriter writer(*storage, storage->parallelStores());
  RateLimiter games(options.gamesPerMinute);
  RateLimiter reads(options.readsPerMinute);
  FailureLog failures(kFailureLogInterval,
                      [](const std::string& line) { std::fprintf(stderr, "lapidora-server: %s\n", line.c_str()); });
  const ApiServices services{*storage, writer, games, reads, failures, site.get(), today};
  ConnectionLimits limits;
  limits.largestBody = kLargestBody;
  limits.proxy = options.proxy;
  HttpServer http(limits, options.threads, [&services](const HttpRequest& request) { return answerRequest(services, request); });
  std::string failure;
  const int port = http.listen(options.host, options.port, failure);
  if (port < 0) {
    std::fprintf(stderr, "lapidora-server: %s\n", failure.c_str());
    return 1;
  }
  DailyPar par(*storage, today, options.parPositions);

  // SIGINT and SIGTERM, blocked in every thread, are taken here and stop the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    http.stop();
  });
  const bool v6 = options.host.find(':') != std::string::npos;
  std::printf("lapidora-server: serving http://%s%s%s:%d/ from %s\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "",
              port, storage->description().c_str());
  std::fflush(stdout);
  http.run();
  // The stopper took the signal that ended the serving, or waits for one still: it is let go.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* refused = std::get_if<Refused>(&parsed)) {
    std::fprintf(stderr, "lapidora-server: %s\nTry lapidora-server --help\n", refused->reason.c_str());
    return 2;
  }
  const ServerOptions& options = std::get<ServerOptions>(parsed);
  if (options.help) {
    std::fputs(serverUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("lapidora-server %s\n", LAPIDORA_VERSION);
    return 0;
  }
  if (!options.site.empty() && !isFolder(options.site)) {
    std::fprintf(stderr, "lapidora-server: --site %s is not a folder\n", options.site.c_str());
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return serve(options);
}
