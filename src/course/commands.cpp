#include "course/commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/flow.h"
#include "base/idle.h"
#include "clock/timer.h"
#include "course/game_in_words.h"
#include "course/hint.h"
#include "course/placement.h"
#include "course/reset_dialog.h"
#include "demo/demo.h"
#include "files/kept_game.h"
#include "files/saved_game.h"
#include "files/setup_file.h"
#include "help/quick_help.h"
#include "input/cursor.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "sound/tunes.h"

namespace lap {

namespace {

constexpr int kMaxDelay = 980;
// The cursor frame blinks: shown for a while that each unit of the delay setting lengthens
// ("," and "."), then hidden; either wait ends as soon as a key or a button press waits.
constexpr double kFrameShownSeconds = 0.25;
constexpr double kFrameShownPerDelay = 0.001;
constexpr double kFrameHiddenSeconds = 0.2;

bool cursorFrameShown(const GameUi& ui, const Setup& setup) { return !setup.mouseInUse || ui.keyboardCursor; }

// One blink of the cursor frame while the player is in control. Each half ends early when a key
// or a button press waits, or when an arrow key has moved the cursor, so the frame follows it.
void blinkCursor(const Screen& screen, const GameUi& ui) {
  Machine& m = screen.machine;
  const bool shown = cursorFrameShown(ui, screen.setup);
  const Square frame = ui.cursor;
  auto undisturbed = [&] { return !m.input().inputWaiting() && ui.cursor == frame; };
  auto waitUndisturbed = [&](double seconds) {
    const double end = m.clock().secondsSinceMidnight() + seconds;
    do {
      screen.events.poll();
    } while (undisturbed() && m.clock().secondsSinceMidnight() < end);
  };
  if (shown) drawCursorFrame(screen, frame.column, frame.row);
  waitUndisturbed(kFrameShownSeconds + kFrameShownPerDelay * screen.setup.delay);
  // Erased where it was drawn, also when an arrow key moved the cursor meanwhile.
  if (shown) eraseCursorFrame(screen, frame.column, frame.row);
  if (undisturbed()) waitUndisturbed(kFrameHiddenSeconds);
}

[[noreturn]] void quitGame(const Screen& screen) {
  if (screen.mouseInUse()) screen.machine.pointer().hide();
  screen.display().showSoftKeys(false);
  screen.display().clearScreen();
  throw Shutdown{};
}

// Where a command goes next: the loop starts again, the next tests meet it, it is returned, or it
// asks for a take-back.
enum class Step { StartAgain, GoOn, Return, TakeBack };

// Unless a recorded game is followed, a command with the cursor off the board only brings the
// cursor back onto it, with a tick.
Step offBoardTest(const GameState& game, GameUi& ui, const Screen& screen) {
  if (game.replayFlag || isOnBoard(ui.cursor.column, ui.cursor.row)) return Step::Return;
  if (screen.setup.tuneSwitch.isOn() && screen.setup.soundSwitch.isOn()) screen.events.tone(300, 1);
  setCursor(ui, boardReturnSquare);
  return Step::StartAgain;
}

// What every command meets that came through the cursor keys: the tune keys, quitting, the
// quick-help page, Easy mode and the hint; then the test of the cursor square.
Step finalTests(Context& ctx, KeyPress& command) {
  for (const char tune : {'1', '2', '3', '4', '0'}) {
    if (command.is(tune)) {
      selectTune(ctx.setup, tune - '0');
      return Step::StartAgain;
    }
  }
  if (command == key::kCtrlQ) quitGame(ctx.screen());
  if (command.is('H')) {
    showQuickHelp(ctx);
    return Step::StartAgain;
  }
  if (command.is('E')) {
    toggleEasyMode(ctx.ui, ctx.game.position, ctx.screen());
    return Step::StartAgain;
  }
  if (command.is('?')) {
    // A click on the hinted square while it blinks lays the stone there.
    if (!showHint(ctx)) return Step::StartAgain;
    command = key::kEnter;
    return Step::Return;
  }
  return offBoardTest(ctx.game, ctx.ui, ctx.screen());
}

// The commands acted on first: the blink rate, take-back, redo and the cursor block.
Step firstTests(Context& ctx, KeyPress& command) {
  GameState& game = ctx.game;
  GameUi& ui = ctx.ui;
  if (command.is(',') || command.is('.')) {
    ctx.setup.delay += command.is(',') ? 10 : -10;
    return Step::StartAgain;
  }
  if (command.is('-') && game.position.canTakeBack()) return Step::TakeBack;
  if (command.is('+')) {
    if (const auto square = game.position.redoSquare()) {
      setCursor(ui, *square);
      command = key::kEnter;
      return Step::Return;
    }
  }
  if (const auto direction = arrowDirection(command)) {
    cursorKey(game, ui, ctx.screen(), *direction);
    return Step::StartAgain;
  }
  const std::pair<KeyPress, Square> places[5] = {{key::kHome, {1, 1}},
                                                  {key::kEnd, {1, 6}},
                                                  {key::kPageUp, {10, 1}},
                                                  {key::kPageDown, {10, 6}},
                                                  {KeyPress{false, '*'}, currentStoneSquare}};
  for (const auto& [place, square] : places) {
    if (command == place) {
      setCursor(ui, square);
      steeredByKey(ui, ctx.machine);
      return Step::StartAgain;
    }
  }
  if (command == key::kInsert) command = key::kEnter;
  // A key that lays on the cursor square first shows the square, when the mouse had hidden the frame.
  if (command == key::kEnter && !cursorFrameShown(ui, ctx.setup) && ui.autoPlay.isOff() && !game.replayFlag) {
    steeredByKey(ui, ctx.machine);
    return Step::StartAgain;
  }
  return Step::GoOn;
}

// One pass of the loop that waits for a command: the cursor blinks, then one input is read.
// Returns true when the command skips to the final tests (a left click on the board).
bool readOnePass(Context& ctx, std::optional<KeyPress>& command) {
  Machine& m = ctx.machine;
  GameState& game = ctx.game;
  GameUi& ui = ctx.ui;
  ctx.setup.delay = std::clamp(ctx.setup.delay, 0, kMaxDelay);
  if (ui.autoPlay.isOn() || ctx.setup.demo) {
    // Stones are laid by themselves: the delay setting paces a replay, the demo keeps its own.
    if (!ctx.setup.demo) waitIdleSteps(ctx.events, ctx.setup.delay);
    ctx.events.poll();
  } else {
    blinkCursor(ctx.screen(), ui);
  }
  const std::optional<InputEvent> input = m.input().readInput();
  const bool pressed = input && input->kind == InputEvent::Kind::Button;
  if (input && input->kind == InputEvent::Kind::Key) command = inCapitals(input->key);
  if (ctx.mouseInUse()) {
    if (m.pointer().motions() != ui.pointerMotionsSeen || pressed) ui.keyboardCursor = false;
    const bool inDemo = ctx.setup.demo;
    // Off the board a click does nothing, but in the demo, where any click pauses it.
    const std::optional<Square> square = pressed ? boardSquareAt(input->x, input->y) : std::nullopt;
    if (pressed && input->left && (square || inDemo)) {
      if (inDemo) keyWait(ctx);
      if (square) setCursor(ui, *square);
      m.pointer().hide();
      command = key::kEnter;
      printAt(ctx.screen(), place::kPointsLine, std::string(16, ' '));
      return true;
    }
    if (pressed && !input->left && (square || inDemo)) {
      if (square) setCursor(ui, *square);
      // The take-back hides the pointer itself; a second hide here would keep it hidden after.
      if (inDemo) m.pointer().hide();
      command = KeyPress{false, '-'};
      // In the demo the right button only pauses it.
      if (inDemo) {
        keyWait(ctx);
        command.reset();
      }
    }
  }
  if (command && !onCurrentStoneSquare(ui)) clearMatchMessage(ctx.screen());
  if (ui.autoPlay.isOn() && game.position.moveNumber() < kLastMove) command = key::kEnter;
  if (game.position.moveNumber() == kLastMove) {
    game.replayFlag = false;
    ui.autoPlay = kOff;
  }
  return false;
}

}  // namespace

void setGameLabels(Display& display) {
  const char* labels[10] = {"=Jump", "=Skip", "=Wait", "=Save", "=Timer", "=Check", "=Sound", "=Setup", "=Reset", "=End"};
  for (int key = 1; key <= 10; ++key) display.setSoftKeyLabel(key, labels[key - 1]);
}

EventHandlers functionKeys(Context& ctx) {
  EventHandlers armed;
  auto bind = [&armed](KeyEvent event, std::function<void()> handler) {
    armed.keys[static_cast<int>(event)] = std::move(handler);
  };
  bind(KeyEvent::F1, [&ctx] { toggleAutoPlay(ctx.ui, ctx.game, ctx.screen()); });
  bind(KeyEvent::F2, [&ctx] { ctx.ui.skipFlag.flip(); });
  bind(KeyEvent::F3, [&ctx] { pauseGame(ctx.game, ctx.screen()); });
  bind(KeyEvent::F4, [&ctx] { saveDialog(ctx); });
  bind(KeyEvent::F5, [&ctx] { toggleTimer(ctx.game, ctx.setup, ctx.events); });
  bind(KeyEvent::F6, [&ctx] { checkMatches(ctx); });
  bind(KeyEvent::F7, [&ctx] { toggleSounds(ctx.setup, ctx.events); });
  bind(KeyEvent::F8, [&ctx] {
    if (ctx.setup.soundSwitch.isOn()) {
      ctx.events.tone(500, 1);
      ctx.events.tone(1000, 1);
    }
    saveSetup(ctx);
  });
  bind(KeyEvent::F9, [&ctx] { resetDialog(ctx); });
  bind(KeyEvent::F10, [] { throw EndOfGame{}; });
  return armed;
}

EventHandlers gameEvents(Context& ctx) {
  EventHandlers armed = functionKeys(ctx);
  armed.clockTick = [&ctx] { clockTick(ctx.game, ctx.screen()); };
  armed.clockPeriodSeconds = kClockTickPeriodSeconds;
  armed.windowHidden = [&ctx] { pauseWhileHidden(ctx.game, ctx.screen(), ctx.frontEnd.viewName()); };
  return armed;
}

Move layingMove(GameState& game, GameUi& ui, MoveSource source) {
  const int current = game.position.moveNumber();
  if (current >= kLastMove) return Move::end();
  // A recorded pass is replayed as the player made it.
  if (game.replayFlag && game.replay[current] == kPassedSquare) return Move::pass(source);
  if (game.replay[current] == Square{0, 0}) game.replayFlag = false;
  if (game.replayFlag) ui.cursor = game.replay[current];
  return Move::lay(ui.cursor, source);
}

std::optional<Move> readCommand(Context& ctx) {
  GameState& game = ctx.game;
  for (;;) {
    // What the function keys changed while the last command was awaited is kept at once.
    journalGame(ctx);
    showTurnInWords(ctx);
    const bool allDown = game.position.moveNumber() == kLastMove;
    if (allDown) printAt(ctx.screen(), place::kPointsLine, " F10 to end game");
    if (ctx.setup.demo) {
      showDemoStatus(ctx.screen(), ctx.ui);
      if (allDown) throw EndOfGame{};
    }
    if (ctx.mouseInUse() && ctx.ui.autoPlay.isOff()) ctx.machine.pointer().show();
    KeyPress command;
    bool clicked = false;
    for (std::optional<KeyPress> read; !read;) {
      clicked = readOnePass(ctx, read);
      if (read) command = *read;
    }
    // With every stone down there is nothing to lay: ENTER, Insert or a click on the board ends the game.
    if (allDown && (clicked || command == key::kEnter || command == key::kInsert)) return Move::end();
    Step step = clicked ? Step::GoOn : firstTests(ctx, command);
    if (step == Step::GoOn) step = finalTests(ctx, command);
    const MoveSource source = ctx.ui.autoPlay.isOn() ? MoveSource::AutoPlay
                              : ctx.setup.demo       ? MoveSource::PlayerInDemo
                                                     : MoveSource::Player;
    if (step == Step::TakeBack) return Move::takeBack(source);
    if (step == Step::Return) {
      if (command == key::kEnter) return layingMove(game, ctx.ui, source);
      // With every stone down, "%" ends the game as ENTER does.
      if (command.is('%')) return allDown ? Move::end() : Move::pass(source);
      return std::nullopt;
    }
  }
}

void cursorKey(GameState& game, GameUi& ui, const Screen& screen, Direction direction) {
  if (!onCurrentStoneSquare(ui)) clearMatchMessage(screen);
  game.replayFlag = false;
  moveCursor(ui, game.position.board(), direction);
  steeredByKey(ui, screen.machine);
}

void toggleEasyMode(GameUi& ui, const GamePosition& position, const Screen& screen) {
  ui.easyMode.flip();
  if (screen.setup.soundSwitch.isOn()) {
    screen.events.tone(300, 3);
    screen.events.tone(800, 3);
    screen.events.tone(1600, 3);
  }
  showPreviewStones(screen, position, ui.easyMode);
  setCursor(ui, currentStoneSquare);
}

void toggleAutoPlay(GameUi& ui, const GameState& game, const Screen& screen) {
  if (screen.mouseInUse() && ui.autoPlay.isOff()) screen.machine.pointer().hide();
  if (screen.setup.demo && ui.autoPlay.isOn()) {
    brownText(screen);
    clearRow23(screen);
    printAt(screen, 23, 3, "Please Wait");
  }
  if (game.gameName.empty()) return;
  if (screen.setup.soundSwitch.isOn()) {
    screen.events.tone(3000, 5);
    screen.events.tone(1000, 5);
  }
  ui.autoPlay.flip();
}

}  // namespace lap
