#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "server/game_proof.h"

namespace lap::server {

// A game sent to the Hall of Fame: {"name": NAME, "game": TEXT}, TEXT being a saved game's bytes
// read as Latin-1. Other members are ignored.
struct Submission {
  std::string name;  // as the Hall of Fame keeps it
  ProvedGame game;
};

// Why a body is refused, with the HTTP status that says so: 400 for a body that is not such an
// object, 422 for a name or a game that is refused.
struct SubmissionError {
  int status = 400;
  std::string reason;
};

std::variant<Submission, SubmissionError> readSubmission(std::string_view body);

}  // namespace lap::server
