// What the page asks of the program while it waits: keeping the game in progress when the page
// goes, the screen's text, and the game's own readers for files the player uploads. None of
// these waits, so the page may call them whenever the program has given it its turn.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/lines.h"
#include "formats/saved_game_format.h"
#include "formats/score_file.h"
#include "platform/web/web_machine.h"

namespace {

// A copy the page frees.
char* pageCopy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lapidoraKeepGame() {
  if (lap::WebMachine* machine = lap::WebMachine::ofPage()) machine->keepGameNow();
}

EMSCRIPTEN_KEEPALIVE char* lapidoraScreenText() {
  const lap::WebMachine* machine = lap::WebMachine::ofPage();
  return pageCopy(machine ? machine->screenText() : "");
}

// 1 when the bytes read as a saved game, as the menu's load reads one.
EMSCRIPTEN_KEEPALIVE int lapidoraIsSavedGame(const char* bytes, int length) {
  return lap::parseSavedGame(std::string_view(bytes, static_cast<size_t>(length))).has_value() ? 1 : 0;
}

// The stored score file (empty when there is none) with the entries of an uploaded one joined
// in, and in *added how many were new; nothing when the upload is no score file.
EMSCRIPTEN_KEEPALIVE char* lapidoraJoinScores(const char* stored, int storedLength, const char* uploaded,
                                             int uploadedLength, int* added, int* length) {
  const auto entries = lap::scoreEntries(std::string_view(uploaded, static_cast<size_t>(uploadedLength)));
  if (!entries) return nullptr;
  const lap::JoinedScores joined =
      lap::joinScores(lap::splitLines(std::string_view(stored, static_cast<size_t>(storedLength))), *entries);
  std::string text;
  for (const std::string& line : joined.lines) text += line + "\r\n";
  *added = joined.added;
  *length = static_cast<int>(text.size());
  return pageCopy(text);
}

}  // extern "C"
