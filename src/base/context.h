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
#include "platform/machine.h"

namespace lap {

// Everything the program keeps for the whole run, passed by reference; the restarts reset it
// (the generator survives them).
struct Context {
  explicit Context(Machine& m) : machine(m), events(m) {}

  Machine& machine;
  Events events;
  Setup setup;
  GameState game;
  GameUi ui;
  RandomGenerator generator;
  bool stirFlag = false;    // the menu waits: the generator steps on every poll
  bool quickHelpPrepared = false;
  bool quickHelpNotFound = false;
  int errorCounter = 0;
  KeyPress lastKey;  // the key the last key wait returned
  // The save dialog the error rule offers before the program gives up; set once by the shell.
  std::function<void()> offerSave;

  Display& display() { return machine.display(); }
  // The screen as drawing sees it; in the demo, stones laid after the starting ones flash.
  Screen screen() { return {machine, events, setup, setup.demo && game.position.moveNumber() >= kFirstMove}; }
  bool mouseInUse() const { return setup.mouseInUse; }
  // Clears every setting and the game for a restart.
  void resetForRestart() {
    setup = Setup{};
    game = GameState{};
    ui = GameUi{};
    stirFlag = false;
    quickHelpPrepared = false;
    errorCounter = 0;
    lastKey = KeyPress{};
  }
};

}  // namespace lap
