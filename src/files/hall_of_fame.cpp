#include "files/hall_of_fame.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

#include "base/error_rule.h"
#include "base/flow.h"
#include "files/kept_game.h"
#include "formats/lines.h"
#include "formats/number_text.h"
#include "formats/score_file.h"
#include "game/deal.h"
#include "input/key_wait.h"
#include "platform/files.h"
#include "screen/layout.h"
#include "sound/tunes.h"

namespace lap {

namespace {

constexpr const char* kScoreFile = "lapidora.scr";
constexpr const char* kScoreLock = "lapidora.lck";
// Entries whose save was cut short, one a line, ranked at the next save or start.
constexpr const char* kPendingScores = "lapidora.pending";
constexpr size_t kPendingBytes = 1 << 20;
// Some 200,000 entries. A longer score file is refused rather than cut, as the merge writes it back.
constexpr size_t kScoreFileBytes = 16 << 20;
// Another game holds the lock only while it ranks its score; one that holds it longer than this
// is not waited for.
constexpr double kLockWaitSeconds = 5;
// Each try waits this long for the lock, then the machine is served as long.
constexpr std::chrono::milliseconds kLockPatience{20};

// The pending entries ranked into the lines of the score file; whether there were any.
bool rankPending(const FileSystem& files, std::vector<std::string>& lines) {
  const auto pending = files.readFirst(kPendingScores, kPendingBytes);
  if (!pending.ok()) return false;
  bool any = false;
  for (const std::string& entry : splitLines(pending.value)) {
    if (!isScoreEntry(entry)) continue;
    lines = mergeScore(lines, entry, static_cast<float>(scoreValue(entry))).lines;
    any = true;
  }
  return any;
}

std::string withLineEnds(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Reads the score file, creating it with its two heading lines when it is missing.
bool readScores(Context& ctx, std::vector<std::string>& lines) {
  const FileSystem& files = ctx.machine.files();
  return withErrorHandling(ctx, [&] {
    auto file = files.readFile(kScoreFile, kScoreFileBytes);
    if (file.error == fileError::kFileNotFound) {
      file.error = files.replaceFile(kScoreFile, std::string(kScoreHeader) + "\r\n" + kScoreDashes + "\r\n");
      if (file.error) return file.error;
      file = files.readFile(kScoreFile, kScoreFileBytes);
    }
    if (file.ok()) lines = splitLines(file.value);
    return file.error;
  });
}

// Tries for the lock until it comes or the wait is over, with the screen, the keys and the window
// served meanwhile (closing the window ends the program at once) and the wait told on row 23.
FileResult<FileLock> awaitScoreLock(Context& ctx) {
  Machine& m = ctx.machine;
  const double giveUp = m.clock().secondsSinceMidnight() + kLockWaitSeconds;
  bool told = false;
  for (;;) {
    FileResult<FileLock> taken = m.files().lock(kScoreLock, kLockPatience);
    if (taken.error != fileError::kFileAlreadyOpen || m.clock().secondsSinceMidnight() >= giveUp) {
      if (told) clearRow23(ctx.screen());
      return taken;
    }
    if (!told) printAt(ctx.screen(), place::kMessage, "Waiting for the Hall of Fame...");
    told = true;
    m.wait(std::chrono::duration<double>(kLockPatience).count());
  }
}

}  // namespace

FileResult<FileLock> lockScoreFiles(Context& ctx) {
  FileResult<FileLock> lock;
  withErrorHandling(ctx, [&] {
    lock = awaitScoreLock(ctx);
    // A lock that another game keeps past the wait is given up at once, not tried again, and so is
    // a lock file the player must put right (one nobody may read, or no file at all).
    const int error = lock.error;
    const bool final = error == fileError::kFileAlreadyOpen || error == fileError::kPermissionDenied ||
                       error == fileError::kPathFileAccess;
    return final ? 0 : error;
  });
  return lock;
}

void saveScore(Context& ctx, float finalScore) {
  Machine& m = ctx.machine;
  GameState& game = ctx.game;
  clearRow23(ctx.screen());
  ctx.display().moveTo(place::kMessage.row, place::kMessage.column);
  std::string name = m.readLine("Score Save. Name of Player (ENTER=don't save score):");
  clearRow23(ctx.screen());
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const GamePosition& position = game.position;
  const std::string entry = formatScoreEntry(name.substr(0, 12), m.clock().date(), position.score().matchCounters[3],
                                             position.takeBacks(), game.gameNumber, finalScore);
  FileResult<FileLock> lock{fileError::kFileAlreadyOpen, {}};
  if (!name.empty()) {
    try {
      lock = lockScoreFiles(ctx);
    } catch (const MachineStop&) {
      // Closed while another game held the Hall of Fame: the score waits for the next start.
      m.files().appendFile(kPendingScores, entry + "\r\n");
      throw;
    }
  }
  clearRow23(ctx.screen());
  if (ctx.setup.fanfareSwitch.isOn()) m.speaker().playMusic(tune::kFanfareBackground);
  bool ranked = false;
  std::vector<std::string> lines;
  // The score file first: should the program stop between the writes, the score is kept and
  // only "next" still names the game before.
  if (lock.ok() && readScores(ctx, lines)) {
    const bool pending = rankPending(m.files(), lines);
    const MergedScores merged = mergeScore(lines, entry, finalScore);
    const std::string content = withLineEnds(merged.lines);
    ranked = withErrorHandling(ctx, [&] { return m.files().replaceFile(kScoreFile, content); });
    if (ranked && pending) m.files().removeFile(kPendingScores);
    if (ranked)
      printAt(ctx.screen(), place::kSecondMessage, " Your score is ranked No." + numberText(static_cast<float>(merged.rank)) +
                                              "out of" + numberText(static_cast<float>(merged.ranked + 1)));
  }
  if (lock.ok()) {
    const std::string next = numberText(nextGameNumber(game.gameNumber)) + "\r\n";
    withErrorHandling(ctx, [&] { return m.files().replaceFile("next", next); });
    withErrorHandling(ctx, [&] { return m.files().replaceFile("games", next); });
  }
  lock.value = FileLock();
  // A name was given, but the score could not be kept: the player is told so, and why where the
  // lock file is to blame.
  if (!name.empty() && !ranked) {
    const char* why = lock.error == fileError::kPermissionDenied ? ": permission denied"
                      : lock.error == fileError::kPathFileAccess ? ": lapidora.lck is no file"
                                                                 : "";
    printAt(ctx.screen(), place::kSecondMessage, std::string(" Score not saved") + why);
  }
  if (!name.empty()) blankToColumn78(ctx.screen());
  // A shared Hall of Fame gets the game too; what it answers is told on row 23 as it comes.
  SharedHall& shared = m.sharedHall();
  if (!name.empty() && shared.connected())
    shared.send(name.substr(0, 12), formatKeptGame(keptGameOf(game, ctx.ui, ctx.setup, m.clock().secondsSinceMidnight())));
  printAt(ctx.screen(), 24, 50, "  Press SPACE to continue");
  blankToColumn78(ctx.screen());
  keyWait(ctx, {}, OtherClicks::Enter, [&] {
    if (const auto news = shared.takeNews()) {
      lightBlueText(ctx.screen());
      printAt(ctx.screen(), place::kMessage, *news);
      blankToColumn78(ctx.screen());
      whiteText(ctx.screen());
    }
  });
  ctx.display().showSoftKeys(false);
  ctx.display().clearScreen();
  throw MenuRestart{};
}

void rankPendingScores(const FileSystem& files) {
  if (files.checkReadable(kPendingScores) != 0) return;
  const FileResult<FileLock> lock = files.lock(kScoreLock, kLockPatience);
  if (!lock.ok()) return;
  auto file = files.readFile(kScoreFile, kScoreFileBytes);
  std::vector<std::string> lines;
  if (file.ok()) lines = splitLines(file.value);
  else if (file.error == fileError::kFileNotFound) lines = {kScoreHeader, kScoreDashes};
  else return;
  if (rankPending(files, lines) && files.replaceFile(kScoreFile, withLineEnds(lines)) == 0)
    files.removeFile(kPendingScores);
}

void listHallOfFame(Context& ctx) {
  Display& d = ctx.display();
  const EventScope listing(ctx.machine.input(), {});
  d.clearScreen();
  printAt(ctx.screen(), 1, 25, " The best 20 scores ");
  d.newLine();
  d.newLine();
  // Any failure while listing ends the listing quietly.
  const auto file = ctx.machine.files().readFile(kScoreFile, kScoreFileBytes);
  if (!file.ok()) return;
  const std::vector<std::string> lines = splitLines(file.value);
  if (lines.size() < 2) return;
  printAt(ctx.screen(), 2, 6, lines[0].substr(0, 75));
  d.moveTo(3, 1);
  auto show = [&](size_t n, bool wide) {
    std::string prefix = n < (wide ? 100u : 10u) ? " " : "";
    prefix += numberText(static_cast<float>(n));
    prefix += ':';
    const size_t room = prefix.size() < 80 ? 80 - prefix.size() : 0;
    d.printText(prefix + lines[n + 1].substr(0, room));
    d.newLine();
  };
  size_t n = 1;
  for (; n <= 20 && n + 1 < lines.size(); ++n) show(n, false);
  if (n <= 20) {
    printAt(ctx.screen(), 24, 40, "Press SPACE to continue");
    keyWait(ctx);
    return;
  }
  printAt(ctx.screen(), 24, 40, "Press SPACE to continue");
  keyWait(ctx);
  d.clearScreen();
  for (; n + 1 < lines.size(); ++n) {
    if (d.textRow() > 22) {
      printAt(ctx.screen(), 24, 2, "Press SPACE for more scores or press S to stop listing");
      if (keyWait(ctx).is('S')) return;
      d.clearScreen();
    }
    show(n, true);
  }
  printAt(ctx.screen(), 24, 40, "Press SPACE to continue");
  keyWait(ctx);
}

}  // namespace lap
