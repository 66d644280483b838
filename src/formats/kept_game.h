#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/position.h"
#include "game/time_limit.h"

namespace lap {

// A game in progress, kept when the program was closed in the middle of it, to be continued at
// the next start. The file is a saved game: up to the current stone its squares say exactly what
// was played (a passed stone is 0 0), from the current stone on they are those of stones taken
// back, for redo; lines 218-223 are read too (the Game number, the timer setting and standing,
// the next move); a 224th line holds the take-backs, and lines 225-227 what the turn had
// switched: Easy mode, the time limit's state and the limit F5 put aside (files without them
// were written before these were kept: Easy mode off, the limit as its setting says).
struct KeptGame {
  GamePosition position;
  float gameNumber = 0;
  float timerSetting = 0;
  float timerStanding = 0;  // seconds played, less the time limit (see the saved game's line 220)
  bool easyMode = false;
  TimeLimit timerState = TimeLimit::NeverSet;
  float savedTimerSetting = 0;   // the limit F5 switched off, brought back by F5
};

// The stones of the kept game laid on the board beyond the six it starts with.
int stonesLaid(const GamePosition& position);

std::string formatKeptGame(const KeptGame& game);

// The game again, or nothing when the file is short, damaged, holds a move the rules refuse, or
// holds stones its Game number does not deal.
std::optional<KeptGame> parseKeptGame(std::string_view text);

// What the kept file holds once its game has ended, until the score is in the Hall of Fame: the
// score's entry, and how many lines equal to it the score file held when it was read under its
// lock to take it. After a crash the entry is then known to be ranked already (the score file holds
// one more) or not; none: it was never merged. An ended game with no entry has nothing to rank
// (its file could not be removed).
struct EndedGame {
  std::string entry;
  std::optional<int> sameBefore;
  bool operator==(const EndedGame&) const = default;
};

std::string formatEndedGame(const EndedGame& ended);

// The ended game, or nothing when the text is not one (a game, or a damaged file).
std::optional<EndedGame> parseEndedGame(std::string_view text);

// Whether the text begins as an ended game's file does.
bool isEndedGameText(std::string_view text);

}  // namespace lap
