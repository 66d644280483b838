// What the page asks of the program while it waits: keeping the game in progress when the page
// goes, the screen's text, and the game's own reader and name rule for saved games the player
// uploads (score files are joined by the join's worker, join/join_scores.cpp). None of
// these waits, so the page may call them whenever the program has given it its turn.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/saved_game_format.h"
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

// 1 when a name (UTF-8) is one a game is saved and loaded under in the play folder, as the save
// dialog takes it.
EMSCRIPTEN_KEEPALIVE int lapidoraIsSavedGameName(const char* name) { return lap::isSavedGameName(name) ? 1 : 0; }

}  // extern "C"
