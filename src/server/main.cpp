// lapidora-server: the shared Hall of Fame. Proves every game sent by replaying it with the
// game's engine, stores it in SQLite or PostgreSQL, and serves the Hall of Fame, the game of the
// day with its par and, when asked, the web page.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "server/daily_par.h"
#include "server/http_api.h"
#include "server/options.h"

namespace {

using namespace lap::server;

bool isFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int serve(const ServerOptions& options) {
  std::unique_ptr<Storage> storage;
  try {
    storage = openStorage(options.database);
  } catch (const StorageError& error) {
    std::fprintf(stderr, "lapidora-server: %s\n", error.what());
    return 1;
  }
  const std::optional<Day> date = options.date;
  const std::function<Day()> today = [date] { return date ? *date : utcToday(); };
  GameWriter writer(*storage, storage->parallelStores());
  RateLimiter limiter(options.gamesPerMinute);
  HttpServer http;
  setUpHttp(http, options, ApiServices{*storage, writer, limiter, today});
  const int port = http.bindAddress(options.host, options.port);
  if (port < 0) {
    std::fprintf(stderr, "lapidora-server: cannot listen on %s port %d\n", options.host.c_str(), options.port);
    return 1;
  }
  DailyPar par(*storage, today, options.parPositions);

  // SIGINT and SIGTERM, blocked in every thread, are taken here and stop the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  std::atomic<bool> listened{false};
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // A signal that comes before the server listens would find nothing to stop yet.
    while (!http.is_running() && !listened) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http.stop();
  });
  const bool v6 = options.host.find(':') != std::string::npos;
  std::printf("lapidora-server: serving http://%s%s%s:%d/ from %s\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "",
              port, storage->description().c_str());
  std::fflush(stdout);
  http.listen_after_bind();
  listened = true;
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
