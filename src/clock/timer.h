#pragma once
#include "base/game_state.h"
#include <string_view>

#include "base/screen.h"

namespace lap {

constexpr double kClockTickPeriodSeconds = 3;

// The 3-second clock event of a game: the time of day, the minutes played and, with a limit,
// the minutes left; at the limit the siren and "  GAME OVER        ", then the end of the game.
void clockTick(const GameState& game, const Screen& screen);

// F3: the game stands still until a key is pressed; with a limit the paused time does not count.
// The clock tick goes on meanwhile, so a limit can still run out.
void pauseGame(GameState& game, const Screen& screen);

// The window hidden in a game with a time limit: the game stands still as with F3, saying why,
// and the clock with it until a key goes on, so the limit cannot run out while nobody looks.
void pauseWhileHidden(GameState& game, const Screen& screen, std::string_view viewName);

// F5: switches the time limit off and on again.
void toggleTimer(GameState& game, Setup& setup, Events& events);

}  // namespace lap
