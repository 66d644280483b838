#pragma once
#include <string>

#include <optional>

#include "base/context.h"
#include "game/move.h"
#include "input/cursor.h"

namespace lap {

// Sets the ten labels of the function keys.
void setGameLabels(Display& display);

// F1-F10 with their actions in a game (the menu arms them too, all but F9).
EventHandlers functionKeys(Context& ctx);

// What a game acts on between steps: the function keys, the clock tick and the window hidden.
EventHandlers gameEvents(Context& ctx);

// One command of a turn: blinks the cursor frame, reads keys, mouse buttons and taps, acts at once
// on what only changes the screen or the settings, and interprets the rest into the move it asks
// for (lay, pass, take back, end), with who asks; nothing for a command that is no move.
std::optional<Move> readCommand(Context& ctx);

// The move ENTER (a click, Insert, auto-play) asks for: the current stone on the cursor square or,
// while a recorded game is followed, on its recorded square (the cursor goes there), or passed
// where the recorded game passed it; the end of the game once every stone had its turn.
Move layingMove(GameState& game, GameUi& ui, MoveSource source);

// An arrow key in a game: the match text goes (unless the cursor is on the current stone), a
// followed recorded game is followed no more, and the cursor moves, steered by a key.
void cursorKey(GameState& game, GameUi& ui, const Screen& screen, Direction direction);

// "E": Easy mode on or off, the three preview stones shown or cleared, the cursor on the current
// stone.
void toggleEasyMode(GameUi& ui, const GamePosition& position, const Screen& screen);

// F1: the recorded stones lay themselves, or no more; only a loaded game or the demo has them.
void toggleAutoPlay(GameUi& ui, const GameState& game, const Screen& screen);

}  // namespace lap
