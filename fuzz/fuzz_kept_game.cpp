// A kept game's file from any bytes. What reads as a game is written back just as it was read
// (only lines the program itself writes are taken), reads again to the same game, holds the
// stones of its Game number, and writes the same again; an ended game's file reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/kept_game.h"
#include "game/position.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto game = lap::parseKeptGame(text)) {
    const std::string once = lap::formatKeptGame(*game);
    const auto again = lap::parseKeptGame(once);
    if (!again || lap::formatKeptGame(*again) != once) std::abort();
    if (!lap::isDealOf(again->gameNumber, again->position.deal())) std::abort();
  }
  if (const auto ended = lap::parseEndedGame(text)) {
    const auto again = lap::parseEndedGame(lap::formatEndedGame(*ended));
    if (!again || !(*again == *ended)) std::abort();
  }
  return 0;
}
