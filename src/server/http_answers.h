#pragma once
#include <string>
#include <string_view>

#include "server/http_exchange.h"

namespace lap::server {

// How long a client is asked to wait when the database cannot answer now.
constexpr int kRetryAfterSeconds = 5;

// A JSON answer, never kept by a cache.
HttpAnswer jsonAnswer(int status, std::string body);
// A refusal that says why: {"error": REASON} for the API, a line of text for the site.
HttpAnswer refusalAnswer(int status, std::string_view reason, bool json);
// 503 with Retry-After: the database did not answer in time or failed.
HttpAnswer unavailableAnswer(std::string_view reason);
// 429 with Retry-After.
HttpAnswer tooManyAnswer(int seconds, std::string_view reason, bool json);

}  // namespace lap::server
