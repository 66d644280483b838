/*
 * Turns a request body into a Submission: the JSON must be an object whose name and game are
 * strings. The name is checked by hallOfFameName, and the game's text is turned back into Latin-1
 * bytes and proved by proveGame. The first failure returns 400 for the shape, or 422 for a refused
 * name or game.
 */
#include "server/submission.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "server/player_name.h"

namespace lap::server {

namespace {

// The bytes of a text whose characters are all Latin-1 (U+0000-U+00FF), from its valid UTF-8.
std::optional<std::string> latin1Bytes(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // C2 and C3 lead U+0080 to U+00FF, the lead's low two bits giving the top ones: C3 A9 gives (3
    // << 6) | 0x29 = 0xE9. Any other lead is above U+00FF.
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
    } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
      bytes += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

}  // namespace

std::variant<Submission, SubmissionError> readSubmission(std::string_view body) {
  // The parser refuses text that is not valid UTF-8, so the strings below are.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return SubmissionError{400, "the body is not a JSON object"};
  const auto name = json.find("name");
  const auto game = json.find("game");
  if (name == json.end() || !name->is_string()) return SubmissionError{400, "\"name\" is not a string"};
  if (game == json.end() || !game->is_string()) return SubmissionError{400, "\"game\" is not a string"};

  Submission submission;
  auto checkedName = hallOfFameName(name->get_ref<const std::string&>());
  if (const auto* refused = std::get_if<Refused>(&checkedName)) return SubmissionError{422, refused->reason};
  submission.name = std::move(std::get<std::string>(checkedName));
  const auto text = latin1Bytes(game->get_ref<const std::string&>());
  if (!text) return SubmissionError{422, "the game is not Latin-1 text"};
  auto proved = proveGame(*text);
  if (const auto* refused = std::get_if<Refused>(&proved)) return SubmissionError{422, refused->reason};
  submission.game = std::move(std::get<ProvedGame>(proved));
  return submission;
}

}  // namespace lap::server
