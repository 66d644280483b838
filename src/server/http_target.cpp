/*
 * Reads the parts of requests the routes need and writes HTTP dates. queryValue pulls one
 * parameter out of a query string, sitePath splits an escaped path into the file names of the
 * static site or a status, acceptedEncodings reads Accept-Encoding, and namesEntityTag matches
 * If-None-Match. httpDate and readHttpDate convert between time_t and the fixed form "Sun, 06 Nov
 * 1994 08:49:37 GMT", sharing kMonths, and siteContentType picks a type by file ending. unescaped,
 * trimmed, sameWord and forEachPart are the shared helpers.
 */
#include "server/http_target.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lap::server {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text with its %XX escapes undone (and "+" as a blank where a query says so).
std::optional<std::string> unescaped(std::string_view text, bool plusIsBlank) {
  std::string plain;
  // The plain text is never longer than the escaped text.
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+' && plusIsBlank) {
      plain += ' ';
    } else if (text[i] != '%') {
      plain += text[i];
    } else {
      // A "%" with fewer than two hex digits after it, such as a trailing "%4", makes the whole
      // text fail.
      const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      // "%2F" gives 2 * 16 + 15 = 47, a "/", so an escaped byte may be any value, a slash or a
      // control byte among them.
      plain += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return plain;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The parts of a header list, parted by commas.
template <class Each>
void forEachPart(std::string_view list, Each each) {
  // Empty parts are passed on too: "a,,b" gives "a", "" and "b".
  while (!list.empty()) {
    const size_t comma = list.find(',');
    each(trimmed(list.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
}

constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// The name is matched as sent, not unescaped; the last matching pair wins, a pair without "="
// gives an empty value, and a value with a broken escape is kept raw.
std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
  std::optional<std::string> found;
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    const size_t equals = pair.find('=');
    if (pair.substr(0, equals) == name) {
      const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
      found = unescaped(value, true).value_or(std::string(value));
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return found;
}

// Gives 400 for a broken escape, an empty path, a path not starting with "/" or any control byte,
// and 404 for a name starting with "." ("." and ".." among them). Empty names from "//" are
// skipped, and a trailing slash adds index.html: "/a/" gives {"a", "index.html"}, and "/" gives
// {"index.html"}.
std::variant<std::vector<std::string>, int> sitePath(std::string_view path) {
  const auto plain = unescaped(path, false);
  if (!plain || plain->empty() || plain->front() != '/') return 400;
  // Checked after unescaping, so "%0A" is refused as well.
  if (std::any_of(plain->begin(), plain->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return 400;
  std::vector<std::string> names;
  std::string_view rest(*plain);
  while (!rest.empty()) {
    // The path is split after unescaping, so "/a%2Fb" gives the names "a" and "b".
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    if (!name.empty()) {
      if (name.front() == '.') return 404;
      names.emplace_back(name);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (plain->back() == '/') names.emplace_back("index.html");
  return names;
}

AcceptedEncodings acceptedEncodings(std::string_view header) {
  AcceptedEncodings accepted;
  bool anyOther = false;
  bool brotliNamed = false;
  bool gzipNamed = false;
  forEachPart(header, [&](std::string_view part) {
    const size_t semicolon = part.find(';');
    const std::string_view coding = trimmed(part.substr(0, semicolon));
    bool wanted = true;
    if (semicolon != std::string_view::npos) {
      std::string_view parameters = trimmed(part.substr(semicolon + 1));
      // Only a parameter that starts with "q=" and has a value is read: "gzip;q=0" and
      // "gzip;q=0.000" are not wanted, while "gzip;q=" counts as wanted.
      if (parameters.size() > 2 && (parameters[0] == 'q' || parameters[0] == 'Q') && parameters[1] == '=')
        wanted = std::strtod(std::string(parameters.substr(2)).c_str(), nullptr) > 0;
    }
    if (sameWord(coding, "br")) {
      brotliNamed = true;
      accepted.brotli = wanted;
    } else if (sameWord(coding, "gzip") || sameWord(coding, "x-gzip")) {
      gzipNamed = true;
      accepted.gzip = wanted;
    } else if (coding == "*") {
      anyOther = wanted;
    }
  });
  // A coding not named takes the value of "*", or false without it: "gzip;q=0, *" gives gzip false
  // and brotli true.
  if (!brotliNamed) accepted.brotli = anyOther;
  if (!gzipNamed) accepted.gzip = anyOther;
  return accepted;
}

// The "W/" prefix is dropped, so weak and strong tags match alike; "*" matches any tag, and tag is
// compared with its quotes as given.
bool namesEntityTag(std::string_view ifNoneMatch, std::string_view tag) {
  bool named = false;
  forEachPart(ifNoneMatch, [&](std::string_view part) {
    if (part.starts_with("W/")) part.remove_prefix(2);
    named = named || part == "*" || part == tag;
  });
  return named;
}

std::string httpDate(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[40];
  // Day and month names come from the tables, so the text does not depend on the locale; the
  // result is 29 characters, well inside the buffer.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::optional<std::time_t> readHttpDate(std::string_view text) {
  // Only the form HTTP/1.1 sends: "Sun, 06 Nov 1994 08:49:37 GMT".
  if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") return std::nullopt;
  std::tm utc{};
  char month[4] = {};
  // Parses from the day number to the seconds, e.g. "06 Nov 1994 08:49:37"; %3c writes three
  // characters with no terminator, which the zeroed fourth byte of month supplies.
  if (std::sscanf(std::string(text.substr(5, 20)).c_str(), "%2d %3c %4d %2d:%2d:%2d", &utc.tm_mday, month, &utc.tm_year,
                  &utc.tm_hour, &utc.tm_min, &utc.tm_sec) != 6)
    return std::nullopt;
  // Month names must match in letter case, so "nov" is refused.
  const auto found = std::find_if(kMonths.begin(), kMonths.end(), [&](const char* name) { return std::strcmp(name, month) == 0; });
  if (found == kMonths.end()) return std::nullopt;
  utc.tm_mon = static_cast<int>(found - kMonths.begin());
  utc.tm_year -= 1900;
  const std::time_t time = timegm(&utc);
  // A time_t of -1, which timegm uses for failure, is refused.
  if (time == -1) return std::nullopt;
  return time;
}

std::string siteContentType(std::string_view name) {
  struct Type {
    const char* ending;
    const char* type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},   {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},           {".webmanifest", "application/manifest+json"},
      {".wasm", "application/wasm"},           {".data", "application/octet-stream"},
      {".png", "image/png"},                   {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},                {".txt", "text/plain; charset=utf-8"},
  };
  // The first matching ending wins and endings are matched in letter case, so "INDEX.HTML" gets
  // the fallback type.
  for (const Type& type : kTypes)
    if (name.ends_with(type.ending)) return type.type;
  return "application/octet-stream";
}

}  // namespace lap::server
