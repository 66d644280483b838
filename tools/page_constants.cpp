// Build-time tool: writes lapidora-constants.js, the JavaScript module of the values the web page
// shares with the program (the screen, the keys' codes, the kinds of input and prompts, the parts
// of the picture, the files and their limits, the storage's refusals, what became of a shared
// game), taken from the program's own headers, so the page holds no copy of its own.
// page_constants OUTPUT.js
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "files/hall_of_fame.h"
#include "formats/saved_game_format.h"
#include "formats/score_file.h"
#include "platform/devices/crt_look.h"
#include "platform/machine/display.h"
#include "platform/machine/font.h"
#include "platform/machine/input_queue.h"
#include "platform/disk/kept_game_store.h"
#include "platform/machine/keys.h"
#include "platform/machine/machine.h"
#include "platform/devices/overlays.h"
#include "platform/machine/pointer.h"
#include "platform/net/shared_hall_news.h"
#include "platform/web/page_input.h"
#include "screen/layout.h"
#include "shell/startup.h"

namespace {

using Fields = std::initializer_list<std::pair<const char*, long long>>;

// Builds a frozen JavaScript object literal from name and number pairs: {{"x", 1}, {"y", 2}} gives
// "Object.freeze({ x: 1, y: 2 })", the comma starting empty so none comes before the first field.
std::string object(Fields fields) {
  std::string text = "Object.freeze({";
  const char* comma = "";
  for (const auto& [name, value] : fields) {
    text += std::string(comma) + " " + name + ": " + std::to_string(value);
    comma = ",";
  }
  return text + " })";
}

// A picture part as its frozen x, y, width and height.
std::string part(const lap::PicturePart& p) {
  return object({{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}});
}

// Puts the text between single quotes as it stands, for the file names below.
std::string quoted(const char* text) { return std::string("'") + text + "'"; }

// An enumerator as its underlying number, so the page compares the same values the program uses.
template <typename Enum>
long long value(Enum e) {
  return static_cast<long long>(e);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page_constants OUTPUT.js\n");
    return 2;
  }
  using namespace lap;
  // The whole module is built in memory, and the output file is opened only once it is complete.
  std::ostringstream js;
  js << "// The values the page shares with the program, made from its headers by\n"
        "// tools/page_constants.cpp at build time.\n";
  // The screen's size in pixels and text cells, with labelLineY taken from kSoftKeyTop.
  js << "export const SCREEN = " << object({{"width", kScreenWidth}, {"height", kScreenHeight}, {"rows", kTextRows},
                                           {"columns", kTextColumns}, {"cellWidth", kGlyphWidth},
                                           {"cellHeight", kGlyphHeight}, {"labelLineY", kSoftKeyTop}})
     << ";\n";
  js << "export const INTRO_SECONDS = " << kIntroSeconds << ";\n";
  // Streamed directly rather than through object(), so these values keep their own types and are
  // not turned into long long.
  js << "export const CRT = Object.freeze({ gapStart: " << kScanlineGapStart << ", gapShade: " << kScanlineGapShade
     << ", fewestRowsPerLine: " << kFewestRowsPerLine << ", glowStrength: " << kGlowStrength
     << ", glowReach: " << CrtGlow::kReachAcross << " });\n";
  js << "export const POINTER = " << object({{"width", kPointerWidth}, {"height", kPointerHeight}}) << ";\n";
  // Three nested frozen objects, one per part of the picture.
  js << "export const PARTS = Object.freeze({ board: " << part(kBoardPart) << ", panel: " << part(kPanelPart)
     << ", messages: " << part(kMessagePart) << " });\n";
  js << "export const BOARD = " << object({{"columns", kColumns}, {"rows", kRows}}) << ";\n";
  js << "export const SQUARE_SIZE = " << squareSize << ";\n";
  // Keyed by the browser's KeyboardEvent key names, each mapped to the program's scan code.
  js << "export const SCAN = "
     << object({{"F1", scan::kF1}, {"Home", scan::kHome}, {"ArrowUp", scan::kUp}, {"PageUp", scan::kPageUp},
                {"ArrowLeft", scan::kLeft}, {"ArrowRight", scan::kRight}, {"End", scan::kEnd},
                {"ArrowDown", scan::kDown}, {"PageDown", scan::kPageDown}, {"Insert", scan::kInsert},
                {"Delete", scan::kDelete}})
     << ";\n";
  // Keys that arrive as characters, exported as their character codes.
  js << "export const CHARACTER = "
     << object({{"CtrlA", key::kCtrlA.code}, {"Backspace", key::kBackspace.code}, {"Enter", key::kEnter.code},
                {"CtrlQ", key::kCtrlQ.code}, {"Escape", key::kEscape.code}})
     << ";\n";
  // The kinds of input the page passes to the program, as PageInput's numbers.
  js << "export const INPUT = "
     << object({{"none", value(PageInput::None)}, {"key", value(PageInput::Key)}, {"character", value(PageInput::Character)},
                {"pointerMoved", value(PageInput::PointerMoved)}, {"button", value(PageInput::Button)},
                {"wheel", value(PageInput::Wheel)}, {"hidden", value(PageInput::Hidden)}})
     << ";\n";
  // Which kind of prompt the program is showing, as Prompt's numbers.
  js << "export const PROMPT = "
     << object({{"none", value(Prompt::None)}, {"line", value(Prompt::Line)}, {"character", value(Prompt::Character)},
                {"menuChoice", value(Prompt::MenuChoice)}, {"yesNo", value(Prompt::YesNo)}, {"turn", value(Prompt::Turn)},
                {"resetOrMenu", value(Prompt::ResetOrMenu)}, {"intro", value(Prompt::Intro)}})
     << ";\n";
  // Refusal::None is exported as laid: a move with no refusal is a laid stone.
  js << "export const MOVE = "
     << object({{"laid", value(Refusal::None)}, {"offBoard", value(Refusal::OffBoard)},
                {"occupied", value(Refusal::Occupied)}, {"noNeighbour", value(Refusal::NoNeighbour)},
                {"mismatch", value(Refusal::Mismatch)}})
     << ";\n";
  // ShareOutcome's four kinds, the same ones that shareNews words for the status row.
  js << "export const SHARE = "
     << object({{"stored", value(ShareOutcome::Kind::Stored)}, {"refused", value(ShareOutcome::Kind::Refused)},
                {"notReached", value(ShareOutcome::Kind::NotReached)}, {"notKept", value(ShareOutcome::Kind::NotKept)}})
     << ";\n";
  // The storage's refusal codes are already numbers, so they are passed without value().
  js << "export const REFUSAL = "
     << object({{"full", storageRefusal::kFull}, {"failed", storageRefusal::kFailed},
                {"otherKept", storageRefusal::kOtherKept}, {"removed", storageRefusal::kRemoved},
                {"blocked", storageRefusal::kBlocked}})
     << ";\n";
  // Each limit is converted to long long, like every other field of object().
  js << "export const LIMITS = "
     << object({{"savedGameName", static_cast<long long>(kSavedGameNameLength)},
                {"savedGameBytes", static_cast<long long>(kSavedGameBytes)},
                {"scoreFileBytes", static_cast<long long>(kScoreFileBytes)}, {"inputQueue", static_cast<long long>(kInputQueueSize)}})
     << ";\n";
  // File names quoted as strings; the printout name is the printerPath of a default
  // MachineOptions.
  js << "export const FILES = Object.freeze({ scores: " << quoted(kScoreFile) << ", scoreLock: " << quoted(kScoreLockFile)
     << ", kept: " << quoted(KeptGameStore::kFileName) << ", listing: " << quoted(kListingFile)
     << ", printout: " << quoted(MachineOptions{}.printerPath.c_str())
     << ", outbox: " << quoted(kSharedHallOutbox) << ", outboxLog: " << quoted(kSharedHallOutboxLog)
     << ", savedGameSuffix: " << quoted(kSavedGameSuffix) << " });\n";
  // Binary mode writes the newlines unchanged; exits 1 if the file cannot be opened or written.
  std::ofstream out(argv[1], std::ios::binary);
  out << js.str();
  return out ? 0 : 1;
}
