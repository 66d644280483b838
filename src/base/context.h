#pragma once
#include <functional>
#include <string>

#include "base/events.h"
#include "base/game_state.h"
#include "base/game_ui.h"
#include "base/screen.h"
#include "base/setup.h"
#include "game/deal.h"
#include "game/stones.h"
#include "platform/machine/front_end.h"
#include "platform/machine/machine.h"
#include "platform/net/shared_hall.h"
#include "solver/hint.h"

namespace lap {

// What every restart makes anew: the settings, the game, the turn's interface state, and what the
// menu and the error rule keep. Each part starts from its own start values, so a restart resets
// whatever is added here.
struct RestartState {
  Setup setup;
  GameState game;
  GameUi ui;
  bool stirFlag = false;  // the menu waits: the generator steps on every poll
  bool quickHelpPrepared = false;
  int errorCounter = 0;
};

// The parts of the front end the game uses beside its machine: how it presents itself, the shared
// Hall of Fame the player named (one that is none, where no server is named), and the search of the
// hint (the solver's own threads, or a page's workers).
struct FrontEndParts {
  FrontEnd& frontEnd;
  SharedHall& sharedHall;
  PlanSearch hintSearch = solve;
  // The desktop's words and no shared Hall of Fame.
  static FrontEndParts plain();
};

// Everything the program keeps for the whole run, passed by reference: the restart state, and
// what outlives every restart (the machine and its events, the front end's parts, the generator,
// a quick-help file found missing, which stays missing for the run).
struct Context : RestartState {
  explicit Context(Machine& m, FrontEndParts parts = FrontEndParts::plain())
      : machine(m), events(m), frontEnd(parts.frontEnd), sharedHall(parts.sharedHall), hintSearch(std::move(parts.hintSearch)) {}

  Machine& machine;
  Events events;
  FrontEnd& frontEnd;
  SharedHall& sharedHall;
  PlanSearch hintSearch;
  RandomGenerator generator;
  bool quickHelpNotFound = false;
  // The save dialog the error rule offers before the program gives up; set once by the shell.
  std::function<void()> offerSave;

  Display& display() { return machine.display(); }
  // The screen as drawing sees it; in the demo, stones laid after the starting ones flash.
  Screen screen() { return {machine, events, setup, setup.demo && game.position.moveNumber() >= kFirstMove}; }
  bool mouseInUse() const { return setup.mouseInUse; }
  void resetForRestart() { static_cast<RestartState&>(*this) = RestartState{}; }
};

}  // namespace lap
