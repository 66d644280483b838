#include "shell/menu.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error_rule.h"
#include "base/flow.h"
#include "course/commands.h"
#include "course/course.h"
#include "demo/demo.h"
#include "files/file_failure.h"
#include "files/hall_of_fame.h"
#include "files/kept_game.h"
#include "files/listing.h"
#include "files/saved_game.h"
#include "files/setup_file.h"
#include "formats/lines.h"
#include "formats/number_text.h"
#include "game/deal.h"
#include "game/game_of_the_day.h"
#include "help/help_viewer.h"
#include "help/quick_help.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "shell/options_screen.h"
#include "sound/tunes.h"

namespace lap {

namespace {

constexpr const char* kChoices[9] = {"1. Random game", "2. Pick a game",  "3. Select a game",
                                     "4. Set timer",   "5. Saved games",  "6. Load a game",
                                     "7. HELP",        "8. Hall of Fame", "9. Quit"};

constexpr const char* kContinue = "C=Continue game";
constexpr const char* kPlayedElsewhere = "In play elsewhere";
// The game of the day: one Game number a day (UTC), the same for every player.
constexpr const char* kGameOfTheDay = "T=Game of the day";
constexpr int kGameOfTheDayRow = 4;
// The window's options, where the front end keeps some: right of the bottom row's commands.
constexpr const char* kOptions = "O=Options";
constexpr int kOptionsColumn = 55;
constexpr int kContinueRow = 16;
// The bottom row, free while the menu shows no function-key labels: notes and questions.
constexpr int kNoteRow = 25;
constexpr double kRandomStoneSeconds = 1.0;
// How often the waiting menu looks again at the kept game, so that what it offers is what the
// folder keeps: a game another program let go, continued, ended or dropped meanwhile.
constexpr double kKeptGameLookSeconds = 1.0;
constexpr const char* kUnlockedNote = "Games here are not locked: another program may play the same game";

using Kept = KeptGameStore::Found::State;

// The kept game as the menu last found it, and what the bottom row says of it (once).
struct KeptOffer {
  KeptGameStore::Found found;
  std::string note;
};

// The same game, whatever time has passed since it was written.
bool sameGame(const KeptGame& a, const KeptGame& b) {
  KeptGame x = a, y = b;
  x.timerStanding = y.timerStanding = 0;
  return formatKeptGame(x) == formatKeptGame(y);
}

// Whether the menu offers the same with either: the same game to continue, or the same state.
bool sameOffer(const KeptGameStore::Found& a, const KeptGameStore::Found& b) {
  if (a.state != b.state) return false;
  return a.state != Kept::Waiting || sameGame(*a.game, *b.game);
}

std::string stonesLaidText(const KeptGame& game) {
  const int laid = stonesLaid(game.position);
  return numberText(static_cast<float>(laid)) + (laid == 1 ? "stone laid" : "stones laid");
}

// "Game 183", or, for a game without a number, "The kept game".
std::string keptGameName(const KeptGame& game) {
  if (game.gameNumber == 0) return "The kept game";
  std::string number = numberText(game.gameNumber);
  number.pop_back();
  return "Game" + number;
}

// A text for the bottom row, blank to the row's end.
std::string noteLine(std::string text) {
  text.resize(kTextColumns - 1, ' ');
  return text;
}

// What the bottom row says of a kept game the menu cannot offer as it stands.
std::string keptGameNote(const FileSystem& files, const KeptGameStore::Found& found) {
  switch (found.state) {
    case Kept::Damaged:
      return found.setAsideAs.empty() ? "The kept game is damaged and could not be set aside"
                                      : "The kept game was damaged: set aside as " + found.setAsideAs;
    case Kept::Unreadable: {
      const char* reason = fileFailureReason(files, found.error);
      return std::string("The kept game cannot be read: ") +
             (reason ? reason : "error" + numberText(static_cast<float>(found.error)));
    }
    default: return "";
  }
}

// Looks at the kept game for the menu: a score a game left to rank is ranked first, where it can
// be, and a kept game that cannot be offered is told on the bottom row, as is, once, a folder that
// cannot be locked.
void lookAtKeptGame(Context& ctx, KeptOffer& offer) {
  KeptGameStore& store = ctx.machine.keptGame();
  offer.found = store.look();
  if (offer.found.state == Kept::Ended) {
    const KeptGameStore::Found taken = store.take();
    if (taken.state == Kept::Ended) rankEndedGame(ctx.machine.files(), store, *taken.ended);
    if (taken.state != Kept::PlayedElsewhere) store.release();
    offer.found = store.look();
  }
  const std::string note = keptGameNote(ctx.machine.files(), offer.found);
  if (!note.empty()) offer.note = note;
  if (offer.note.empty() && store.tellUnlockedOnce()) offer.note = kUnlockedNote;
}

// The menu text beside the board, in its colours.
void drawMenuText(Context& ctx, const KeptOffer& offer) {
  const KeptGameStore::Found& kept = offer.found;
  const Setup& s = ctx.setup;
  colourText(ctx.screen(), 12);
  printAt(ctx.screen(), 1, 60, " ** Lapidora **");
  printAt(ctx.screen(), 3, 60, "   Main  Menu");
  colourText(ctx.screen(), 11);
  printAt(ctx.screen(), kGameOfTheDayRow, 60, kGameOfTheDay);
  colourText(ctx.screen(), 14);
  for (int i = 0; i < 9; ++i) printAt(ctx.screen(), 5 + i, 60, kChoices[i]);
  colourText(ctx.screen(), 9);
  printAt(ctx.screen(), 14, 60, "Select by number:");
  // A game kept when the program was closed can be continued, unless another program plays it.
  printAt(ctx.screen(), kContinueRow, 60, std::string(std::string_view(kPlayedElsewhere).size(), ' '));
  if (kept.state == Kept::Waiting) {
    colourText(ctx.screen(), 14);
    printAt(ctx.screen(), kContinueRow, 60, kContinue);
  } else if (kept.state == Kept::PlayedElsewhere) {
    colourText(ctx.screen(), 6);
    printAt(ctx.screen(), kContinueRow, 60, kPlayedElsewhere);
  }
  if (!offer.note.empty()) {
    colourText(ctx.screen(), 12);
    printAt(ctx.screen(), kNoteRow, 1, noteLine(offer.note));
  }
  colourText(ctx.screen(), 6);
  printAt(ctx.screen(), 17, 60, "Change color with");
  colourText(ctx.screen(), 5);
  printAt(ctx.screen(), 18, 60, "Up arrow:Board");
  printAt(ctx.screen(), 19, 60, "Down arrow:Edge");
  printAt(ctx.screen(), 20, 60, "Right arrow:Stone1");
  printAt(ctx.screen(), 21, 60, "Left arrow:Stone2");
  printAt(ctx.screen(), 22, 60, "R= Reset colors");
  colourText(ctx.screen(), 4);
  std::string status = "Sounds:";
  status += s.soundSwitch.value() + s.tuneSwitch.value() + s.fanfareSwitch.value() > 0 ? "ON " : "OFF";
  status += "  Timer:";
  status += s.timerFlag == TimeLimit::On ? "ON " : "OFF";
  if (ctx.game.gameNumber > 0) status += "  Game No.:" + numberText(ctx.game.gameNumber);
  printAt(ctx.screen(), 23, 1, status);
  colourText(ctx.screen(), 5);
  printAt(ctx.screen(), 23, 60, "B= Black&White");
  colourText(ctx.screen(), 3);
  std::string bottom = "S=Save Setup  L=Load Setup  D=Start Demo";
  if (s.mouseInUse && !s.mousePutAside) bottom += "  K=Keyboard";
  if (!s.mouseInUse && s.mousePutAside) bottom += "  M=Mouse";
  printAt(ctx.screen(), 24, 1, bottom);
  if (ctx.frontEnd.playerOptions()) printAt(ctx.screen(), 24, kOptionsColumn, kOptions);
}

// The menu's choices as click targets: the numbered lines and the letter commands (O where the
// front end keeps options).
std::vector<ClickTarget> menuTargets(const Setup& s, bool options, const KeptGameStore::Found& kept) {
  std::vector<ClickTarget> targets;
  for (int i = 0; i < 9; ++i)
    targets.push_back({5 + i, 60, 59 + static_cast<int>(std::string_view(kChoices[i]).size()), KeyPress{false, '1' + i}});
  targets.push_back({kGameOfTheDayRow, 60, 76, KeyPress{false, 'T'}});
  targets.push_back({22, 60, 74, KeyPress{false, 'R'}});
  targets.push_back({23, 60, 73, KeyPress{false, 'B'}});
  targets.push_back({24, 1, 12, KeyPress{false, 'S'}});
  targets.push_back({24, 15, 26, KeyPress{false, 'L'}});
  targets.push_back({24, 29, 40, KeyPress{false, 'D'}});
  if (s.mouseInUse && !s.mousePutAside) targets.push_back({24, 43, 52, KeyPress{false, 'K'}});
  if (!s.mouseInUse && s.mousePutAside) targets.push_back({24, 43, 49, KeyPress{false, 'M'}});
  if (kept.state == Kept::Waiting) targets.push_back({kContinueRow, 60, 74, KeyPress{false, 'C'}});
  if (options) targets.push_back({24, kOptionsColumn, kOptionsColumn + 8, KeyPress{false, 'O'}});
  return targets;
}

// The menu text, the function keys' labels, the quick-help page, and the menu waiting.
void armMenu(Context& ctx, const KeptOffer& offer) {
  drawMenuText(ctx, offer);
  setGameLabels(ctx.display());
  prepareQuickHelp(ctx);
}

void drawMenuTop(Context& ctx, const KeptOffer& offer) {
  ctx.display().showSoftKeys(false);
  drawBoard(ctx.screen());
  armMenu(ctx, offer);
}

// Asks whether the kept game may go for a new one (a key, or a click on the answer): Y drops it,
// N or ESC keeps it.
bool askToDrop(Context& ctx, const KeptGameStore::Found& kept) {
  std::string question;
  if (kept.state == Kept::Waiting) {
    const KeptGame& game = *kept.game;
    question = game.gameNumber != 0 ? keptGameName(game) + " is kept," : "A game is kept,";
    question.append(stonesLaidText(game)).append(". Drop it and start a new game? Y/N");
  } else {
    question = keptGameNote(ctx.machine.files(), kept) + ". Replace it? Y/N";
  }
  colourText(ctx.screen(), 14);
  printAt(ctx.screen(), kNoteRow, 1, noteLine(question));
  const int answerColumn = static_cast<int>(question.size()) - 2;
  const ClickTarget answers[] = {{kNoteRow, answerColumn, answerColumn, KeyPress{false, 'Y'}},
                                 {kNoteRow, answerColumn + 2, answerColumn + 2, KeyPress{false, 'N'}}};
  const PromptScope asked(ctx.machine.input(), Prompt::YesNo, question);
  KeyPress key;
  do {
    key = keyWait(ctx, answers, OtherClicks::Ignored);
  } while (!key.is('Y') && !key.is('N') && key != key::kEscape);
  printAt(ctx.screen(), kNoteRow, 1, std::string(kTextColumns, ' '));
  return key.is('Y');
}

// Before a new game takes the place of a kept one, the player is asked; the kept game is then
// taken, read again under its lock, and asked about again if it is not the game the player let go
// (another program played it meanwhile). True: the new game may start, with the lock held where it
// could be had; false: the player keeps the kept game. The demo asks nothing.
bool mayStartNewGame(Context& ctx, KeptOffer& offer) {
  if (ctx.setup.demo) return true;
  KeptGameStore& store = ctx.machine.keptGame();
  std::optional<KeptGameStore::Found> dropped;
  for (KeptGameStore::Found kept = offer.found;;) {
    if (kept.state == Kept::Waiting || kept.state == Kept::Unreadable) {
      if (!askToDrop(ctx, kept)) return false;
      dropped = kept;
    }
    KeptGameStore::Found taken = store.take();
    switch (taken.state) {
      case Kept::None:
      case Kept::Damaged:
      // Played elsewhere, the new game is not kept, and says so.
      case Kept::PlayedElsewhere: return true;
      case Kept::Ended:
        // A score left to rank is ranked, or else put with the scores pending, before the file goes.
        if (!rankEndedGame(ctx.machine.files(), store, *taken.ended)) {
          putScoreAside(ctx.machine.files(), taken.ended->entry);
          return true;
        }
        break;
      case Kept::Waiting:
        if (dropped && dropped->state == Kept::Waiting && sameGame(*dropped->game, *taken.game)) return true;
        break;
      case Kept::Unreadable:
        if (dropped && dropped->state == Kept::Unreadable) return true;
        break;
    }
    store.release();
    offer.found = kept = std::move(taken);
  }
}

[[noreturn]] void startNumberedGame(Context& ctx) {
  ctx.generator.seedFromNumber(ctx.game.gameNumber);
  startGame(ctx);
}

[[noreturn]] void pickAGame(Context& ctx) {
  Machine& m = ctx.machine;
  clearRow24(ctx.screen());
  printAt(ctx.screen(), 24, 1, "Press a key");
  ClickWait clicks(m);
  do {
    ctx.game.gameNumber = static_cast<float>(std::floor(ctx.generator.generatorStep() * 32000) + 1);
    printAt(ctx.screen(), 24, 15, "Game Number:");
    printAt(ctx.screen(), 24, 29, numberText(ctx.game.gameNumber) + "     ");
    ctx.events.poll();
  } while (!keyOrClick(m));
  ctx.generator.seedFromNumber(ctx.game.gameNumber);
  printAt(ctx.screen(), 15, 60, "Game:" + numberText(ctx.game.gameNumber));
  confirmationBeep(ctx.events, ctx.setup);
  startGame(ctx);
}

[[noreturn]] void selectAGame(Context& ctx, std::string answer, bool ask) {
  if (ask) {
    ctx.display().moveTo(15, 60);
    answer = ctx.events.readLine("Game Number:");
  }
  if (answer == "N" || answer == "n") {
    if (ctx.game.gameNumber != 0) {
      ctx.game.gameNumber = nextGameNumber(ctx.game.gameNumber);
      startNumberedGame(ctx);
    }
    const FileSystem& files = ctx.machine.files();
    const FileResult<FileLock> lock = lockScoreFiles(ctx);
    if (lock.ok()) withErrorHandling(ctx, [&] { return files.appendFile("next", "1\r\n\r\n"); });
    withErrorHandling(ctx, [&] {
      constexpr size_t kFirstLineBytes = 4 << 10;  // only the first line counts
      const auto next = files.readFirst("next", kFirstLineBytes);
      if (next.ok()) answer = splitLines(next.value).empty() ? "" : splitLines(next.value)[0];
      return next.error;
    });
  }
  ctx.game.gameNumber = static_cast<float>(readNumber(answer));
  if (ctx.game.gameNumber == 0) ctx.game.gameNumber = 1;
  startNumberedGame(ctx);
}

void setTimer(Context& ctx) {
  ctx.display().moveTo(15, 60);
  const std::string line = ctx.events.readLine("Minutes:");
  const float minutes = line.empty() ? 45.0f : static_cast<float>(readNumber(line));
  if (minutes == 0) ctx.setup.timerFlag = TimeLimit::Off;
  if (minutes > 0) ctx.setup.timerFlag = TimeLimit::On;
  ctx.setup.timerSetting = ctx.setup.savedTimerSetting = minutes;
  confirmationBeep(ctx.events, ctx.setup);
  printAt(ctx.screen(), 15, 60, std::string(20, ' '));
}

void showHelp(Context& ctx) {
  Display& d = ctx.display();
  withErrorHandling(ctx, [&] { return d.setDisplayMode(ctx.setup.displayMode, 1, 1); });
  d.clearScreen();
  runHelpViewer(ctx);
  ctx.quickHelpPrepared = false;
  prepareQuickHelp(ctx);
  withErrorHandling(ctx, [&] { return d.setDisplayMode(ctx.setup.displayMode, 0, 0); });
  d.clearScreen();
}

// C: the kept game is this program's before it goes on (so no other program goes on with it too)
// and is read again under the lock; it goes on as read, if it is the game the menu offered. If
// another program changed it, ended it or dropped it meanwhile, the menu says so and offers what
// the folder keeps now.
void continueKeptGame(Context& ctx, KeptOffer& offer) {
  KeptGameStore& store = ctx.machine.keptGame();
  const KeptGameStore::Found taken = store.take();
  if (taken.state == Kept::Waiting && sameGame(*taken.game, *offer.found.game)) resumeGame(ctx, *taken.game);
  if (taken.state != Kept::PlayedElsewhere) store.release();
  switch (taken.state) {
    case Kept::Waiting:
      offer.note = keptGameName(*taken.game) + " was played elsewhere: now" + stonesLaidText(*taken.game);
      break;
    case Kept::None:
    case Kept::Ended: offer.note = "The kept game was finished or dropped elsewhere"; break;
    default: offer.note = keptGameNote(ctx.machine.files(), taken); break;
  }
}

enum class Next { Top, TopFromText, KeptGameChanged, Wait };

// Acts on one menu key; games and restarts leave from here and never come back.
Next actOnMenuKey(Context& ctx, const KeyPress& key, KeptOffer& offer, KeyPress& lastKey) {
  Setup& s = ctx.setup;
  if (key.is('D')) {
    s.demo = true;
    s.delay = 500;
    return Next::Wait;
  }
  if (key.is('S')) {
    lastKey = saveSetup(ctx);
    return Next::Top;
  }
  if (key.is('L')) {
    if (const auto read = loadSetup(ctx)) lastKey = *read;
    return Next::Top;
  }
  // A new game asks before it takes the place of a kept one; the demo does not.
  const bool startsAGame = key.is('1') || key.is('2') || key.is('3') || key.is('6') || key.is('T') || s.playNext;
  if (startsAGame && !mayStartNewGame(ctx, offer)) {
    s.playNext = false;
    return Next::Top;
  }
  if (key.is('1')) {
    ctx.generator.mixInClock(static_cast<float>(std::fmod(ctx.machine.clock().secondsSinceMidnight(), 86400.0)));
    ctx.stirFlag = true;
    startGame(ctx);
  }
  if (key.is('C') && offer.found.state == Kept::Waiting) {
    continueKeptGame(ctx, offer);
    return Next::Top;
  }
  if (key.is('T')) {
    ctx.game.gameNumber = gameOfTheDay(ctx.machine.clock().utcDay());
    printAt(ctx.screen(), 15, 60, "Game:" + numberText(ctx.game.gameNumber));
    startNumberedGame(ctx);
  }
  if (key.is('2')) pickAGame(ctx);
  if (s.playNext) selectAGame(ctx, "N", false);
  if (key.is('3')) selectAGame(ctx, "", true);
  if (key.is('4')) {
    setTimer(ctx);
    return Next::TopFromText;
  }
  if (key.is('5')) {
    showSavedGames(ctx);
    return Next::Top;
  }
  if (key.is('6')) {
    if (s.demo) {
      ctx.game.gameName = "DEMO";
      startReplay(ctx, demoGame());
    }
    if (const auto loaded = loadGame(ctx)) startReplay(ctx, *loaded);
    return Next::Top;
  }
  if (key.is('7') || key.is('H')) {
    showHelp(ctx);
    return Next::Top;
  }
  if (key == key::kCtrlA) throw FullRestart{};
  if (key.is('8')) {
    listHallOfFame(ctx);
    return Next::Top;
  }
  if (key.is('O')) {
    PlayerOptions* options = ctx.frontEnd.playerOptions();
    if (!options) return Next::Wait;
    runOptionsScreen(ctx, *options);
    return Next::Top;
  }
  if (key.is('9') || key.is('Q')) {
    ctx.display().clearScreen();
    throw Shutdown{};
  }
  if (key.is('R') || key.is('B')) {
    s.boardColour = kDefaultBoardColour;
    s.edgeColour = kDefaultEdgeColour;
    s.stone1Colour = kDefaultStone1Colour;
    s.stone2Colour = key.is('R') ? kDefaultStone2Colour : 0;
    if (key.is('R')) s.blackWhite = kOff;
    else s.blackWhite.flip();
    return Next::Top;
  }
  if (key.is('K') && s.mouseInUse && !s.mousePutAside) {
    s.mousePutAside = true;
    s.mouseInUse = false;
    return Next::Top;
  }
  if (key.is('M') && !s.mouseInUse && s.mousePutAside) {
    s.mouseInUse = true;
    s.mousePutAside = false;
    return Next::Top;
  }
  return Next::Wait;
}

// An arrow key while the menu waits: the next colour for the board (Up), the edge (Down),
// Stone1 (Right) or Stone2 (Left), shown at once.
void changeMenuColour(Context& ctx, Direction direction, const KeptOffer& offer) {
  Setup& s = ctx.setup;
  int* colours[4] = {&s.boardColour, &s.edgeColour, &s.stone2Colour, &s.stone1Colour};
  int& colour = *colours[static_cast<int>(direction)];
  if (++colour > 15) colour = 0;
  drawBoard(ctx.screen());
  drawMenuText(ctx, offer);
}

// The menu wait: the key (or the demo's "6", or nothing to wait for with "/PN"), then the action.
// `lastKey`: the key read last, which the play-next switch takes for the menu's choice.
Next menuWait(Context& ctx, KeptOffer& offer, KeyPress& lastKey) {
  ctx.stirFlag = true;
  KeyPress key;
  if (ctx.setup.demo) {
    key = KeyPress{false, '6'};
  } else {
    if (ctx.setup.setupToLoad != 0) {
      if (const auto read = loadSetup(ctx)) lastKey = *read;
      // The menu is drawn again, so the loaded colours and switches show.
      if (!ctx.setup.playNext) return Next::Top;
    }
    if (ctx.setup.playNext) {
      key = lastKey;
    } else {
      const PromptScope choice(ctx.machine.input(), Prompt::MenuChoice);
      // While the menu waits for its choice the arrow keys change the colours.
      for (;;) {
        // While it waits, the menu looks again at the kept game, tells the news of a shared Hall
        // of Fame, and shows random stones on the board beside it at a calm pace, whatever the
        // speed of the machine.
        double lastStone = -kRandomStoneSeconds;
        double lastLook = ctx.machine.clock().secondsSinceMidnight();
        const auto whileWaiting = [&] {
          const double now = ctx.machine.clock().secondsSinceMidnight();
          if (now < lastLook || now - lastLook >= kKeptGameLookSeconds) {
            lastLook = now;
            KeptGameStore::Found found = ctx.machine.keptGame().look();
            if (!sameOffer(found, offer.found)) {
              offer.found = std::move(found);
              return false;
            }
          }
          // What a shared Hall of Fame answers for games sent at the start is told as it comes.
          if (const auto news = ctx.sharedHall.takeNews()) {
            colourText(ctx.screen(), 11);
            std::string line = *news;
            line.resize(kTextColumns - 1, ' ');
            printAt(ctx.screen(), kNoteRow, 1, line);
          }
          if (now - lastStone < kRandomStoneSeconds) return true;
          showRandomStone(ctx.screen(), ctx.generator);
          lastStone = now;
          return true;
        };
        const std::optional<KeyPress> chosen = keyWaitWhile(ctx, menuTargets(ctx.setup, ctx.frontEnd.playerOptions() != nullptr, offer.found),
                                                                   OtherClicks::Ignored, whileWaiting);
        if (!chosen) {
          ctx.stirFlag = false;
          return Next::KeptGameChanged;
        }
        key = lastKey = *chosen;
        const std::optional<Direction> direction = arrowDirection(key);
        if (!direction) break;
        changeMenuColour(ctx, *direction, offer);
      }
    }
  }
  ctx.stirFlag = false;
  confirmationBeep(ctx.events, ctx.setup);
  return actOnMenuKey(ctx, key, offer, lastKey);
}

}  // namespace

void runMainMenu(Context& ctx, KeyPress lastKey) {
  // The function keys act as in a game, all but F9.
  const EventScope menuKeys(ctx.events, functionKeys(ctx).without(KeyEvent::F9));
  Next next = Next::Top;
  KeptOffer offer;
  for (;;) {
    try {
      // No game of this program's is kept while the menu shows: a lock a game start took and did
      // not use goes.
      if (next != Next::Wait) {
        ctx.machine.keptGame().release();
        lookAtKeptGame(ctx, offer);
      }
      if (next == Next::Top) drawMenuTop(ctx, offer);
      else if (next != Next::Wait) armMenu(ctx, offer);
      offer.note.clear();
      next = menuWait(ctx, offer, lastKey);
    } catch (const MenuTop&) {
      next = Next::Top;
    } catch (const EndOfGame&) {
      endGame(ctx);
    }
  }
}

}  // namespace lap
