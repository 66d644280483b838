#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/records.h"

namespace lap::server {

// The JSON bodies of the API's answers. Numbers are shown as the game shows them: whole ones as
// integers, others in their shortest single-precision form.
std::string storedJson(const StoreOutcome& outcome);     // {"id", "rank", "score", "zavevos"}
std::string hallJson(const std::vector<HallEntry>& entries);  // {"entries": [...]}
std::string todayJson(float gameNumber, const std::string& date, std::optional<float> par);
std::string errorJson(std::string_view reason);          // {"error": REASON}

// A Game number in a query (?game=N), read as the game reads a typed number.
std::optional<float> queryGameNumber(std::string_view text);
// A positive whole number in a query or a path, at most `most`.
std::optional<long long> queryWholeNumber(std::string_view text, long long most);

}  // namespace lap::server
