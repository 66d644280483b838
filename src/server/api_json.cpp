/*
 * Builds the JSON bodies of the server's answers with nlohmann::json and reads numbers from query
 * text. Every number goes through number() and every body through text(). Both query readers
 * refuse any text that from_chars does not consume whole.
 */
#include "server/api_json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "server/numbers.h"

namespace lap::server {

namespace {

using nlohmann::json;

constexpr double kLargestWhole = 9007199254740992.0;  // 2^53: whole numbers JSON readers keep exact

json number(float value) {
  // A whole value within 2^53 becomes an integer, so 1500.0f is written as 1500 and 2.5f goes to
  // shortestDouble. Infinity fails the size test and NaN fails the equality, so both go to
  // shortestDouble too.
  if (value == std::floor(value) && std::fabs(value) <= kLargestWhole) return static_cast<int64_t>(value);
  return shortestDouble(value);
}

// The text of a value; a text that is not UTF-8 (none should reach here) is mended, not thrown.
std::string text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string storedJson(const StoreOutcome& outcome) {
  return text({{"id", outcome.id}, {"rank", outcome.rank}, {"score", number(outcome.score)}, {"zavevos", outcome.zavevos}});
}

std::string hallJson(const std::vector<HallEntry>& entries) {
  json list = json::array();
  for (const HallEntry& entry : entries)
    list.push_back({{"rank", entry.rank},
                    {"name", entry.name},
                    {"score", number(entry.score)},
                    {"zavevos", entry.zavevos},
                    {"game", number(entry.gameNumber)},
                    {"date", entry.date},
                    {"id", entry.id}});
  return text({{"entries", list}});
}

std::string todayJson(float gameNumber, const std::string& date, std::optional<float> par) {
  return text({{"game", number(gameNumber)}, {"date", date}, {"par", par ? number(*par) : json(nullptr)}});
}

std::string errorJson(std::string_view reason) {
  return text({{"error", reason}});
}

std::optional<float> queryGameNumber(std::string_view text) {
  double value = 0;
  // The number is parsed as a double, then narrowed to float, as the game holds Game numbers.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  const auto number = static_cast<float>(value);
  // This refuses empty text, trailing characters such as "12a", a leading '+' or space that
  // from_chars rejects, "inf" and "nan" through the isfinite test, and zero; negative numbers
  // pass.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number) ||
      number == 0)
    return std::nullopt;
  return number;
}

std::optional<long long> queryWholeNumber(std::string_view text, long long most) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // With most = 100, "100" passes, while "0", "101" and "12a" are refused; a value too large for
  // long long fails as a from_chars error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > most)
    return std::nullopt;
  return value;
}

}  // namespace lap::server
