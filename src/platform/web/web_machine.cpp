#include "platform/web/web_machine.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "formats/cp437.h"
#include "platform/devices/overlays.h"
#include "platform/devices/palette.h"
#include "platform/devices/screen_scaler.h"
#include "platform/web/hint/search_request.h"
#include "platform/web/page_input.h"

namespace lap {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Sound is rendered this far ahead of the speaker, so a wait of the program never lets it run dry.
constexpr double kSpeakerLeadSeconds = 0.15;
// The program gives the browser its turn at least this often, also while it works without waiting.
constexpr double kYieldSeconds = 0.03;

// The page's end of the machine (lapidora-page.js).

// The next input event (a PageInput, 0 when there is none) and its values.
EM_JS(int, lapidoraNextInput, (int* event), {
  const next = Module.lapidoraPage.nextInput();
  if (!next) return 0;
  HEAP32[event >> 2] = next.a | 0;
  HEAP32[(event >> 2) + 1] = next.b | 0;
  HEAP32[(event >> 2) + 2] = next.c | 0;
  return next.kind;
});

// Gives the browser its turn until the time is up or input arrives.
EM_ASYNC_JS(void, lapidoraIdle, (double milliseconds), {
  await Module.lapidoraPage.idle(milliseconds);
});

// Puts the part of the picture that changed on the canvas: its rectangle x, y, width, height.
EM_JS(void, lapidoraShowPicture, (const uint32_t* rgba, int x, int y, int width, int height), {
  Module.lapidoraPage.showPicture(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), x, y, width, height);
});

// The cursor of a typed line: its rectangle and colour (0xRRGGBB), or none (a width of 0).
EM_JS(void, lapidoraTextCursor, (int x, int y, int width, int height, int colour), {
  Module.lapidoraPage.textCursor(x, y, width, height, colour);
});

// The pointer's picture, 10 x 16 pixels, given once; then where it is and whether it shows.
EM_JS(void, lapidoraPointerImage, (const uint32_t* rgba, int width, int height), {
  Module.lapidoraPage.pointerImage(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, lapidoraPointer, (int shown, int x, int y), { Module.lapidoraPage.pointer(shown, x, y); });

// Whether the player switched the page's sound off (its sound key).
EM_JS(int, lapidoraSoundOff, (), { return Module.lapidoraPage.soundOff() ? 1 : 0; });

// The sample rate of the page's sound, 0 until the player's first key or click starts it.
EM_JS(double, lapidoraSpeakerRate, (), { return Module.lapidoraPage.speakerRate(); });
EM_JS(double, lapidoraSpeakerQueued, (), { return Module.lapidoraPage.speakerQueued(); });
EM_JS(void, lapidoraSpeakerPush, (const float* samples, int count), {
  Module.lapidoraPage.speakerPush(HEAPF32.slice(samples >> 2, (samples >> 2) + count));
});

// The play directory in the browser's storage. Whether files were written, replaced or removed
// here since they were last stored, and storing them: 0, or the storageRefusal that refused them.
EM_JS(int, lapidoraFilesChanged, (), { return Module.lapidoraPage.filesChanged() ? 1 : 0; });
EM_ASYNC_JS(int, lapidoraStoreFiles, (), { return await Module.lapidoraPage.storeFiles(); });
// Whether another tab may have stored files since they were brought in, and bringing them in:
// 0, or the storageRefusal that kept them from being read.
EM_JS(int, lapidoraFilesStale, (), { return Module.lapidoraPage.filesStale() ? 1 : 0; });
// A file is about to be removed: the page stores its removal at its next turn.
EM_JS(void, lapidoraFileRemoved, (), { Module.lapidoraPage.fileRemoved(); });
EM_ASYNC_JS(int, lapidoraBringInFiles, (), { return await Module.lapidoraPage.bringInFiles(); });
// Whether the stored files changed (this tab's writes, another tab's, an upload) since last asked.
EM_JS(int, lapidoraStoredFilesChanged, (), { return Module.lapidoraPage.storedFilesChanged() ? 1 : 0; });

// The lock of a lock file, shared by every tab of the page: 0 once taken, 1 while another holds
// it past the patience. Released at once.
EM_ASYNC_JS(int, lapidoraTakeLock, (const char* name, double milliseconds), {
  return await Module.lapidoraPage.takeLock(UTF8ToString(name), milliseconds);
});
EM_JS(void, lapidoraReleaseLock, (const char* name), { Module.lapidoraPage.releaseLock(UTF8ToString(name)); });

// The prompt the program waits at (a Prompt), its text and the room for the line.
EM_JS(void, lapidoraPrompt, (int kind, const char* text, int room), {
  Module.lapidoraPage.prompt(kind, UTF8ToString(text), room);
});

// Whether the picture is laid out as the board with its panel and message rows (1) or not (0).
EM_JS(void, lapidoraBoardLayout, (int on), { Module.lapidoraPage.boardLayout(on); });

// A stone the player laid or a move refused (a Refusal), to be felt and, refused, told.
EM_JS(void, lapidoraMoveMade, (int outcome), { Module.lapidoraPage.moveMade(outcome); });

// The game in words at a turn's wait: the squares' words one a line, row by row, the index of the
// square the cursor is on (-1 off the board) and the stone to lay; and what a move did.
EM_JS(void, lapidoraGameInWords, (const char* squares, int cursor, const char* stone), {
  Module.lapidoraPage.gameInWords(UTF8ToString(squares).split('\n'), cursor, UTF8ToString(stone));
});
EM_JS(void, lapidoraAnnounce, (const char* words), { Module.lapidoraPage.announce(UTF8ToString(words)); });
// Whether the player's laid stones show at once, before their tunes (1) or after them (0).
EM_JS(int, lapidoraStonesAtOnce, (), { return Module.lapidoraPage.stonesAtOnce() ? 1 : 0; });

// The hint's search in the page's workers, one for each shape of the solver (the request as
// search_request.h writes it): 1 with each shape's moves in `found`, `room` numbers a shape (its
// count of numbers, then the numbers), or 0 when the workers could not search.
EM_ASYNC_JS(int, lapidoraSearchInWorkers, (const int32_t* request, int count, double positions, int largestWidth,
                                           int32_t* found, int room), {
  const answers = await Module.lapidoraPage.searchShapes(HEAP32.slice(request >> 2, (request >> 2) + count),
                                                          positions, largestWidth);
  if (!answers) return 0;
  answers.forEach((moves, shape) => {
    const at = (found >> 2) + shape * room;
    HEAP32[at] = Math.min(moves.length, room - 1);
    HEAP32.set(moves.subarray(0, room - 1), at + 1);
  });
  return 1;
});

uint32_t rgbaOf(int colour) {
  const uint32_t rgb = egaPalette()[colour];
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

}  // namespace

WebMachine* WebMachine::page_ = nullptr;

SolverResult WebMachine::searchForHint(const GamePosition& position, const SolveOptions& options) {
  if (!position.hasCurrentStone() || options.positions == 0) return solve(position, options);
  constexpr int kRoom = 1 + 2 * kStones;
  const std::vector<int32_t> request = searchRequest(position);
  std::array<int32_t, kSearchShapes * kRoom> found{};
  if (!lapidoraSearchInWorkers(request.data(), static_cast<int>(request.size()), static_cast<double>(options.positions),
                               static_cast<int>(options.largestWidth), found.data(), kRoom))
    return solve(position, options);
  std::vector<SolverResult> results;
  for (int shape = 0; shape < kSearchShapes; ++shape) {
    const int32_t* answer = &found[static_cast<size_t>(shape * kRoom)];
    results.push_back(resultOfMoves(position, movesOfNumbers(answer + 1, static_cast<size_t>(answer[0]))));
  }
  return bestOfShapes(results);
}

WebMachine::WebMachine(const MachineOptions& options)
    : Machine(options),
      start_(emscripten_get_now()),
      colours_(kScreenWidth * kScreenHeight),
      picture_(kScreenWidth * kScreenHeight),
      shownPicture_(kScreenWidth * kScreenHeight, 1) {  // no picture is shown yet: every pixel differs
  page_ = this;
  std::vector<uint32_t> pointer(kPointerWidth * kPointerHeight);
  drawPointer(pointer.data(), kPointerWidth, kPointerHeight, 0, 0, rgbaOf);
  lapidoraPointerImage(pointer.data(), kPointerWidth, kPointerHeight);
}

WebMachine::~WebMachine() { page_ = nullptr; }

double WebMachine::monotonicSeconds() { return (emscripten_get_now() - start_) / 1000; }

void WebMachine::pumpInput() {
  int event[3] = {};
  for (int kind = lapidoraNextInput(event); kind != 0; kind = lapidoraNextInput(event)) {
    switch (static_cast<PageInput>(kind)) {
      case PageInput::Key:
        pressKey({event[0] != 0, event[1]});
        break;
      case PageInput::Character:
        pressKey({false, static_cast<unsigned char>(cp437Of(static_cast<char32_t>(event[0])))});
        break;
      case PageInput::PointerMoved:
        setPointerFromDevice(event[0], event[1]);
        break;
      case PageInput::Button:
        setPointerFromDevice(event[0], event[1]);
        pressMouseButton(event[2] != 0, event[0], event[1]);
        break;
      case PageInput::Wheel:
        turnWheel(event[0]);
        break;
      case PageInput::Hidden:
        windowHidden();
        break;
      case PageInput::None:
        break;
    }
  }
}

void WebMachine::showPicture(double now) {
  const Display& screen = display();
  const bool blinkOn = !screen.hasBlinkingText() || textBlinkOn(now);
  if (screen.generation() == shownGeneration_ && blinkOn == shownBlink_) return;
  if (now - lastPicture_ < kFrameSeconds) return;
  screen.renderShown(colours_.data(), blinkOn);
  std::transform(colours_.begin(), colours_.end(), picture_.begin(), rgbaOf);
  const PixelRect changed = differingArea(picture_.data(), shownPicture_.data(), kScreenWidth, kScreenHeight);
  // A picture that came out the same is not a frame: the next change goes out at once.
  if (!changed.empty()) {
    lapidoraShowPicture(picture_.data(), changed.x, changed.y, changed.width, changed.height);
    lastPicture_ = now;
  }
  std::swap(picture_, shownPicture_);
  shownGeneration_ = screen.generation();
  shownBlink_ = blinkOn;
}

void WebMachine::showPointerAndCursor(double now) {
  // The pointer and the typed line's cursor are shown above the picture by the page: a move or a
  // blink draws nothing.
  const bool shown = pointerVisible();
  const auto [x, y] = pointer().position();
  if (shown != shownPointer_ || (shown && (x != shownPointerX_ || y != shownPointerY_))) {
    lapidoraPointer(shown ? 1 : 0, x, y);
    shownPointer_ = shown;
    shownPointerX_ = x;
    shownPointerY_ = y;
  }
  const PixelRect cursor = textCursorArea(display(), textBlinkOn(now)).value_or(PixelRect{});
  const int colour = cursor.empty() ? 0 : static_cast<int>(egaPalette()[display().mode() == kTextMode ? 7 : 15] & 0xFFFFFF);
  if (cursor.x == shownCursor_.x && cursor.y == shownCursor_.y && cursor.width == shownCursor_.width &&
      cursor.height == shownCursor_.height && colour == shownCursorColour_)
    return;
  lapidoraTextCursor(cursor.x, cursor.y, cursor.width, cursor.height, colour);
  shownCursor_ = cursor;
  shownCursorColour_ = colour;
}

void WebMachine::present() {
  const double now = monotonicSeconds();
  if (display().boardLayout() != shownBoardLayout_) {
    shownBoardLayout_ = display().boardLayout();
    lapidoraBoardLayout(shownBoardLayout_ ? 1 : 0);
  }
  showPicture(now);
  showPointerAndCursor(now);
  feedSpeaker();
}

void WebMachine::feedSpeaker() {
  if (!synth_ || synth_->idle()) return;
  const double rate = lapidoraSpeakerRate();
  const double wanted = kSpeakerLeadSeconds - lapidoraSpeakerQueued();
  if (rate <= 0 || wanted <= 0) return;
  samples_.resize(static_cast<size_t>(wanted * rate));
  synth_->render(samples_.data(), static_cast<int>(samples_.size()));
  lapidoraSpeakerPush(samples_.data(), static_cast<int>(samples_.size()));
}

void WebMachine::onToneQueued(const ToneSegment& segment) {
  // Until the player's first key or click the page may not sound; tones then pass silently.
  const double rate = lapidoraSpeakerRate();
  if (rate <= 0) return;
  if (!synth_) {
    synth_ = std::make_unique<SpeakerSynth>(static_cast<int>(rate));
    synth_->setVolume(options().volumePercent / 100.0);
  }
  synth_->add(segment);
  feedSpeaker();
}

void WebMachine::idleUntil(double monotonic) {
  const double now = monotonicSeconds();
  // Input that came, or an event just served, is answered at once.
  double until = takeNewInput() ? now : monotonic;
  const Display& screen = display();
  // Blinking text, the cursor of a typed line and the sound need the next turn in time.
  if (screen.hasBlinkingText() || screen.textCursorVisible())
    until = std::min(until, nextTextBlinkChange(now));
  if (synth_ && !synth_->idle()) until = std::min(until, now + kSpeakerLeadSeconds / 2);
  if (screen.generation() != shownGeneration_) until = std::min(until, lastPicture_ + kFrameSeconds);
  const double milliseconds = (until - now) * 1000;
  if (milliseconds <= 0 && now - lastYield_ < kYieldSeconds) return;
  lapidoraIdle(std::max(0.0, milliseconds));
  lastYield_ = monotonicSeconds();
}

void WebMachine::onPromptChanged() {
  const InputQueue& queue = input();
  lapidoraPrompt(static_cast<int>(queue.prompt()), cp437ToUtf8(queue.promptText()).c_str(), static_cast<int>(queue.promptRoom()));
}

int WebMachine::beforeFileOperation(FileOp op) {
  if (op == FileOp::Delete) lapidoraFileRemoved();
  if (withoutTurn_ || op != FileOp::Open) return 0;
  // Before a file is opened, what other tabs stored is brought in, so it is read as it stands.
  if (lapidoraFilesStale()) {
    if (const int refused = lapidoraBringInFiles()) return refused;
  }
  // The tabs share the stored files, so the saved-game listing written at the start would miss
  // the saves of other tabs and uploads: it is written again after the stored files changed.
  if (lapidoraStoredFilesChanged()) {
    withoutTurn_ = true;
    if (files().checkReadable(kListingFile) == 0) writeSavedGameListing(kListingFile);
    withoutTurn_ = false;
  }
  return 0;
}

int WebMachine::afterFileWritten() {
  // The files this tab changed are stored at once; a refusal fails the write, and the page has
  // put the files back as they are stored.
  if (withoutTurn_ || !lapidoraFilesChanged()) return 0;
  // What the player did is shown before the program waits for the browser's storage.
  present();
  return lapidoraStoreFiles();
}

const char* WebMachine::fileFailureWords(int error) const {
  switch (error) {
    case storageRefusal::kFull: return "browser storage is full";
    case storageRefusal::kFailed: return "browser storage failed";
    case storageRefusal::kOtherKept: return "another tab saved it since";
    case storageRefusal::kRemoved: return "browser storage was removed";
    case storageRefusal::kBlocked: return "browser storage is blocked";
    default: return nullptr;
  }
}

bool WebMachine::soundSwitchedOff() const { return lapidoraSoundOff() != 0; }

void WebMachine::moveMade(Refusal refusal) { lapidoraMoveMade(static_cast<int>(refusal)); }

void WebMachine::showInWords(const GameInWords& game) {
  if (game == shownWords_) return;
  shownWords_ = game;
  std::string squares;
  for (const std::string& square : game.squares) {
    if (!squares.empty()) squares += '\n';
    squares += square;
  }
  lapidoraGameInWords(squares.c_str(), game.cursor, game.stone.c_str());
}

void WebMachine::announce(std::string_view words) { lapidoraAnnounce(std::string(words).c_str()); }

LayingOrder WebMachine::layingOrder() { return layingOrderFor(lapidoraStonesAtOnce() != 0); }

FileResult<std::function<void()>> WebMachine::sharedLock(std::string_view name, std::chrono::milliseconds patience) {
  const std::string lock(name);
  if (lapidoraTakeLock(lock.c_str(), static_cast<double>(patience.count())) != 0) return {fileError::kFileAlreadyOpen, {}};
  return {0, [lock] { lapidoraReleaseLock(lock.c_str()); }};
}

void WebMachine::keepGameNow() {
  withoutTurn_ = true;
  keptGame().keepNow();
  withoutTurn_ = false;
}

std::string WebMachine::screenText() const {
  std::string text;
  for (int row = 1; row <= kTextRows; ++row) text += cp437ToUtf8(display().shownRowText(row)) + "\n";
  return text;
}

}  // namespace lap
