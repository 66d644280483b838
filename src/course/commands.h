#pragma once
#include <string>

#include "base/context.h"
#include "input/cursor.h"

namespace lap {

// What a turn does after a command: lay the current stone (ENTER), pass it on ("%"), show the
// stone a take-back made current again, or go on waiting.
enum class TurnCommand { Lay, Pass, TakenBack, Other };

// Sets the ten labels of the function keys.
void setGameLabels(Display& display);

// F1-F10 with their actions in a game (the menu arms them too, all but F9).
EventHandlers functionKeys(Context& ctx);

// What a game acts on between steps: the function keys, the clock tick and the window hidden.
EventHandlers gameEvents(Context& ctx);

// One command of a turn: blinks the cursor frame, reads keys and mouse buttons, acts at once on
// what only changes the screen, the settings or (take-back) the game, and says what the turn does.
TurnCommand readCommand(Context& ctx);

// An arrow key in a game: the match text goes (unless the cursor is on the current stone), a
// followed recorded game is followed no more, and the cursor moves, steered by a key.
void cursorKey(GameState& game, GameUi& ui, const Screen& screen, Direction direction);

// Takes the last move back (a laid stone or a pass), with the cursor on the square it emptied and
// the recorded game cut there; the turn then shows its stone again.
void takeBack(GameState& game, GameUi& ui, const Screen& screen);

// "E": Easy mode on or off, the three preview stones shown or cleared, the cursor on the current
// stone.
void toggleEasyMode(GameUi& ui, const GamePosition& position, const Screen& screen);

// F1: the recorded stones lay themselves, or no more; only a loaded game or the demo has them.
void toggleAutoPlay(GameUi& ui, const GameState& game, const Screen& screen);

}  // namespace lap
