#include "files/hall_of_fame.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <string>

#include "base/error_rule.h"
#include "base/flow.h"
#include "files/kept_game.h"
#include "formats/kept_game.h"
#include "files/world_hall.h"
#include "formats/lines.h"
#include "formats/number_text.h"
#include "formats/score_file.h"
#include "game/deal.h"
#include "input/key_wait.h"
#include "platform/disk/files.h"
#include "screen/layout.h"
#include "sound/tunes.h"

namespace lap {

namespace {

// Entries whose save was cut short, one a line, ranked at the next save or start.
constexpr const char* kPendingScores = "lapidora.pending";
constexpr size_t kPendingBytes = 1 << 20;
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

// Reads the score file, creating it with its two heading lines when it is missing. A creation the
// front end's storage refuses with words of its own (a browser's) is not tried again: `why` has them.
bool readScores(Context& ctx, std::vector<std::string>& lines, const char*& why) {
  const FileSystem& files = ctx.machine.files();
  return withErrorHandling(ctx, [&] {
    auto file = files.readFile(kScoreFile, kScoreFileBytes);
    if (file.error == fileError::kFileNotFound) {
      file.error = files.replaceFile(kScoreFile, std::string(kScoreHeader) + "\r\n" + kScoreDashes + "\r\n");
      why = files.failureWords(file.error);
      if (file.error) return why ? 0 : file.error;
      file = files.readFile(kScoreFile, kScoreFileBytes);
    }
    if (file.ok()) lines = splitLines(file.value);
    return file.error;
  }) && !why;
}

// Tries for the lock until it comes or the wait is over, with the screen, the keys and the window
// served meanwhile (closing the window ends the program at once) and the wait told on row 23.
FileResult<FileLock> awaitScoreLock(Context& ctx) {
  Machine& m = ctx.machine;
  const double giveUp = m.clock().secondsSinceMidnight() + kLockWaitSeconds;
  bool told = false;
  for (;;) {
    FileResult<FileLock> taken = m.files().lock(kScoreLockFile, kLockPatience);
    if (taken.error != fileError::kFileAlreadyOpen || m.clock().secondsSinceMidnight() >= giveUp) {
      if (told) clearRow23(ctx.screen());
      return taken;
    }
    if (!told) printAt(ctx.screen(), place::kMessage, "Waiting for the Hall of Fame...");
    told = true;
    ctx.events.wait(std::chrono::duration<double>(kLockPatience).count());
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
  std::string name = ctx.events.readLine("Score Save. Name of Player (ENTER=don't save score):");
  clearRow23(ctx.screen());
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const GamePosition& position = game.position;
  const std::string entry = formatScoreEntry(name.substr(0, 12), m.clock().date(), position.score().matchCounters[3],
                                             position.takeBacks(), game.gameNumber, finalScore);
  // The game stays kept until its score is in the Hall of Fame; without a name it has no place there.
  KeptGameStore& kept = m.keptGame();
  if (name.empty()) endKeeping(ctx);
  FileResult<FileLock> lock{fileError::kFileAlreadyOpen, {}};
  if (!name.empty()) {
    try {
      lock = lockScoreFiles(ctx);
    } catch (const MachineStop&) {
      // Closed while another game held the Hall of Fame: the score waits for the next start, in
      // the kept game's place, or with the scores pending where the game was not kept.
      if (kept.keeping()) kept.recordEnded({entry, std::nullopt});
      else putScoreAside(m.files(), entry);
      throw;
    }
  }
  clearRow23(ctx.screen());
  if (ctx.setup.fanfareSwitch.isOn()) ctx.events.playMusic(tune::kFanfareBackground);
  bool ranked = false;
  // Why the score file was not written, where the front end's storage says (a browser's): the
  // player is told at once, as a retry would be refused the same way.
  const char* unranked = nullptr;
  std::vector<std::string> lines;
  // The score file first: should the program stop between the writes, the score is kept and
  // only "next" still names the game before.
  // Once the score file is read under its lock, the kept game gives way to its score and how many
  // such lines the file holds now: should the program stop before the game's file goes, the next
  // start knows whether the score went in.
  std::optional<int> sameBefore;
  if (lock.ok() && readScores(ctx, lines, unranked)) {
    sameBefore = sameEntries(lines, entry);
    kept.recordEnded({entry, sameBefore});
    const bool pending = rankPending(m.files(), lines);
    const MergedScores merged = mergeScore(lines, entry, finalScore);
    const std::string content = withLineEnds(merged.lines);
    ranked = withErrorHandling(ctx, [&] {
      const int error = m.files().replaceFile(kScoreFile, content);
      unranked = m.files().failureWords(error);
      return unranked ? 0 : error;
    }) && !unranked;
    if (ranked && pending) m.files().removeFile(kPendingScores);
    if (ranked) endKeeping(ctx);
    if (ranked)
      printAt(ctx.screen(), place::kSecondMessage, " Your score is ranked No." + numberText(static_cast<float>(merged.rank)) +
                                              "out of" + numberText(static_cast<float>(merged.ranked + 1)));
  }
  if (lock.ok()) {
    const std::string next = numberText(nextGameNumber(game.gameNumber)) + "\r\n";
    // A write the front end's storage refuses with words of its own would be refused again.
    const auto unlessRefused = [&](int error) { return m.files().failureWords(error) ? 0 : error; };
    withErrorHandling(ctx, [&] { return unlessRefused(m.files().replaceFile("next", next)); });
    withErrorHandling(ctx, [&] { return unlessRefused(m.files().replaceFile("games", next)); });
  }
  lock.value = FileLock();
  // A name was given, but the score could not be kept: the player is told so, and why where the
  // lock file is to blame.
  if (!name.empty() && !ranked) {
    const std::string why = unranked ? std::string(": ") + unranked
                             : lock.error == fileError::kPermissionDenied ? ": permission denied"
                             : lock.error == fileError::kPathFileAccess   ? ": lapidora.lck is no file"
                                                                          : "";
    // A game kept here keeps its score until it can be ranked.
    const bool waits = kept.keeping() && kept.recordEnded({entry, sameBefore}) == 0;
    printAt(ctx.screen(), place::kSecondMessage, " Score not saved" + why + (waits ? "; kept to rank later" : ""));
    kept.release();
  }
  if (!name.empty()) blankToColumn78(ctx.screen());
  // A shared Hall of Fame gets the game too; what it answers is told on row 23 as it comes.
  SharedHall& shared = ctx.sharedHall;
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

int sameEntries(const std::vector<std::string>& lines, const std::string& entry) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), entry));
}

bool rankEndedGame(const FileSystem& files, KeptGameStore& kept, const EndedGame& ended) {
  const FileResult<FileLock> lock = files.lock(kScoreLockFile, kLockPatience);
  if (!lock.ok()) return false;
  auto file = files.readFile(kScoreFile, kScoreFileBytes);
  std::vector<std::string> lines;
  if (file.ok()) lines = splitLines(file.value);
  else if (file.error == fileError::kFileNotFound) lines = {kScoreHeader, kScoreDashes};
  else return false;
  const int same = sameEntries(lines, ended.entry);
  // Ranked before the program stopped: the score file holds one more of it than it did then.
  if (!ended.sameBefore || same <= *ended.sameBefore) {
    if (!ended.sameBefore && kept.recordEnded({ended.entry, same}) != 0) return false;
    const MergedScores merged = mergeScore(lines, ended.entry, static_cast<float>(scoreValue(ended.entry)));
    if (files.replaceFile(kScoreFile, withLineEnds(merged.lines)) != 0) return false;
  }
  kept.end();
  return true;
}

void putScoreAside(const FileSystem& files, const std::string& entry) { files.appendFile(kPendingScores, entry + "\r\n"); }

void rankPendingScores(const FileSystem& files) {
  if (files.checkReadable(kPendingScores) != 0) return;
  const FileResult<FileLock> lock = files.lock(kScoreLockFile, kLockPatience);
  if (!lock.ok()) return;
  auto file = files.readFile(kScoreFile, kScoreFileBytes);
  std::vector<std::string> lines;
  if (file.ok()) lines = splitLines(file.value);
  else if (file.error == fileError::kFileNotFound) lines = {kScoreHeader, kScoreDashes};
  else return;
  if (rankPending(files, lines) && files.replaceFile(kScoreFile, withLineEnds(lines)) == 0)
    files.removeFile(kPendingScores);
}

namespace {

// The local list; true when the player asks for the shared one (W, offered on the first page
// where a server is named).
bool listLocalHall(Context& ctx) {
  Display& d = ctx.display();
  const bool shared = ctx.sharedHall.connected();
  d.clearScreen();
  printAt(ctx.screen(), 1, 25, " The best 20 scores ");
  d.newLine();
  d.newLine();
  // Any failure while listing ends the listing quietly, or shows an empty first page where the
  // shared list can be asked for.
  const auto file = ctx.machine.files().readFile(kScoreFile, kScoreFileBytes);
  std::vector<std::string> lines;
  if (file.ok()) lines = splitLines(file.value);
  if (lines.size() < 2 && !shared) return false;
  if (lines.size() < 2) lines = {kScoreHeader, kScoreDashes};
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
  printAt(ctx.screen(), 24, 40, "Press SPACE to continue");
  if (shared) {
    printAt(ctx.screen(), 24, 2, "W=World");
    const std::array targets{ClickTarget{24, 2, 8, KeyPress{false, 'W'}}};
    if (keyWait(ctx, targets, OtherClicks::Enter).is('W')) return true;
  } else {
    keyWait(ctx);
  }
  if (n <= 20) return false;
  d.clearScreen();
  for (; n + 1 < lines.size(); ++n) {
    if (d.textRow() > 22) {
      printAt(ctx.screen(), 24, 2, "Press SPACE for more scores or press S to stop listing");
      if (keyWait(ctx).is('S')) return false;
      d.clearScreen();
    }
    show(n, true);
  }
  printAt(ctx.screen(), 24, 40, "Press SPACE to continue");
  keyWait(ctx);
  return false;
}

}  // namespace

void listHallOfFame(Context& ctx) {
  const EventScope listing(ctx.events, {});
  while (listLocalHall(ctx) && listWorldHall(ctx)) {
  }
}

}  // namespace lap
