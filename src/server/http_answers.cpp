/*
 * Builds the server's HTTP answers: a JSON body, or a refusal as JSON or plain text. Every answer
 * here carries "Cache-Control: no-store".
 */
#include "server/http_answers.h"

#include "server/api_json.h"

namespace lap::server {

HttpAnswer jsonAnswer(int status, std::string body) {
  HttpAnswer answer;
  answer.status = status;
  answer.header("Content-Type", "application/json");
  answer.header("Cache-Control", "no-store");
  answer.body = std::move(body);
  return answer;
}

HttpAnswer refusalAnswer(int status, std::string_view reason, bool json) {
  if (json) return jsonAnswer(status, errorJson(reason));
  HttpAnswer answer;
  answer.status = status;
  answer.header("Content-Type", "text/plain; charset=utf-8");
  answer.header("Cache-Control", "no-store");
  // The plain-text refusal ends with a newline.
  answer.body = std::string(reason) + "\n";
  return answer;
}

HttpAnswer unavailableAnswer(std::string_view reason) {
  // The 503 answer is always JSON and tells the client to retry after kRetryAfterSeconds.
  HttpAnswer answer = refusalAnswer(503, reason, true);
  answer.header("Retry-After", std::to_string(kRetryAfterSeconds));
  return answer;
}

HttpAnswer tooManyAnswer(int seconds, std::string_view reason, bool json) {
  HttpAnswer answer = refusalAnswer(429, reason, json);
  // The 429 answer gives the caller's own wait in seconds.
  answer.header("Retry-After", std::to_string(seconds));
  return answer;
}

}  // namespace lap::server
