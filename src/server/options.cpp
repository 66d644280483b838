/*
 * Reads the server's command line into ServerOptions, or into a Refused with a reason for the
 * first bad argument. Every option but --help and --version takes the next argument as its value,
 * checked for its range or form as it is read, and a later option overrides an earlier one. --db
 * is required unless help or the version is asked for, and serverUsage gives the help text.
 */
#include "server/options.h"

#include <arpa/inet.h>

#include <charconv>

namespace lap::server {

namespace {

// Accepts only text that is wholly a decimal number within least..most: trailing characters, a
// leading '+', or an out-of-range value give nothing.
std::optional<long long> wholeNumber(const std::string& text, long long least, long long most) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

// HOST:PORT, [IPV6]:PORT or :PORT (the loopback address).
bool readListen(const std::string& text, ServerOptions& options) {
  // The last colon splits off the port, so an IPv6 address keeps its own colons: "[::1]:80" gives
  // the host "[::1]" before its brackets are dropped.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  // Brackets only come off as a matching pair; a host still holding one is refused below.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const auto port = wholeNumber(text.substr(colon + 1), 0, 65535);
  if (!port || host.find_first_of("[]") != std::string::npos) return false;
  if (!host.empty()) options.host = host;
  options.port = static_cast<int>(*port);
  return true;
}

bool isAddress(const std::string& text) {
  unsigned char bytes[16];
  // True when the text parses as an IPv4 or IPv6 address; 16 bytes hold either form.
  return inet_pton(AF_INET, text.c_str(), bytes) == 1 || inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

}  // namespace

Checked<ServerOptions> parseServerOptions(const std::vector<std::string>& arguments) {
  ServerOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // These flags are matched before the value check, so they take no argument.
    if (option == "--help" || option == "-h") {
      options.help = true;
      continue;
    }
    if (option == "--version") {
      options.version = true;
      continue;
    }
    // Any other option needs a following value, so a last argument that is not a flag is refused
    // here, known or not.
    if (i + 1 >= arguments.size()) return Refused{"unknown option or missing value: " + option};
    // The index moves past the value, so a value beginning with -- is still taken as a value:
    // "--site --help" sets site to "--help".
    const std::string& value = arguments[++i];
    if (option == "--db") {
      if (value.empty()) return Refused{"--db needs a file or a postgresql:// URL"};
      options.database = value;
    } else if (option == "--listen") {
      if (!readListen(value, options)) return Refused{"--listen needs HOST:PORT, for example 127.0.0.1:8080"};
    } else if (option == "--site") {
      options.site = value;
    } else if (option == "--threads") {
      const auto threads = wholeNumber(value, 1, 1024);
      if (!threads) return Refused{"--threads needs a number of 1 to 1024"};
      options.threads = static_cast<int>(*threads);
    } else if (option == "--rate-limit") {
      // 0 is accepted and means no limit, as RateLimiter::wait returns at once for a rate of 0 or
      // less.
      const auto games = wholeNumber(value, 0, 1000000);
      if (!games) return Refused{"--rate-limit needs a number of games a minute, 0 for no limit"};
      options.gamesPerMinute = static_cast<int>(*games);
    } else if (option == "--read-limit") {
      const auto reads = wholeNumber(value, 0, 1000000);
      if (!reads) return Refused{"--read-limit needs a number of requests a minute, 0 for no limit"};
      options.readsPerMinute = static_cast<int>(*reads);
    } else if (option == "--proxy") {
      if (!isAddress(value)) return Refused{"--proxy needs the proxy's IP address, for example 127.0.0.1"};
      options.proxy = value;
    } else if (option == "--par-nodes") {
      const auto positions = wholeNumber(value, 1000, 1000000000);
      if (!positions) return Refused{"--par-nodes needs a number of positions of 1000 to 1000000000"};
      options.parPositions = static_cast<uint64_t>(*positions);
    } else if (option == "--date") {
      options.date = parseDay(value);
      if (!options.date) return Refused{"--date needs a date YYYY-MM-DD"};
    } else {
      return Refused{"unknown option: " + option};
    }
  }
  // Checked after the loop so --db may come anywhere; with --help or --version it may be left out.
  if (options.database.empty() && !options.help && !options.version)
    return Refused{"--db is needed: an SQLite file (it is made if missing) or a postgresql:// URL"};
  return options;
}

std::string serverUsage() {
  return "Usage: lapidora-server --db FILE|URL [options]\n"
         "Serves Lapidora's shared Hall of Fame: every game sent is replayed by the game's engine\n"
         "and stored only when its moves make its score.\n"
         "\n"
         "  --db FILE|URL      the database: an SQLite file (made if missing) or a\n"
         "                     postgresql://USER@HOST:PORT/DATABASE URL (keep the password in\n"
         "                     libpq's password file, PGPASSFILE, not in the URL)\n"
         "  --listen HOST:PORT the address to serve (default 127.0.0.1:8080; port 0 takes a free one)\n"
         "  --site DIR         serve the folder DIR (the web page, build-web/site) at /\n"
         "  --threads N        requests worked on at once (default 64)\n"
         "  --rate-limit N     games one address may send a minute (default 30, 0: no limit)\n"
         "  --read-limit N     requests (GET) one address may make a minute (default 600, 0: no limit)\n"
         "  --proxy ADDRESS    the reverse proxy in front: its requests count under the address it\n"
         "                     forwards for (X-Forwarded-For), and its connections are not bounded\n"
         "  --par-nodes N      positions the solver evaluates for the par of the game of the day\n"
         "                     (default 10000000: some seconds of one core, about 50 MB)\n"
         "  --date YYYY-MM-DD  take this day (UTC) as today\n"
         "  --help             show this help\n"
         "  --version          show the version\n"
         "\n"
         "The API: POST /api/games {\"name\": NAME, \"game\": TEXT}; GET /api/hall[?game=N][&page=P];\n"
         "GET /api/games/ID; GET /api/today.\n";
}

}  // namespace lap::server
