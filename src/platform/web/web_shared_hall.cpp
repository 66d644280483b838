#include "platform/web/web_shared_hall.h"

#include <emscripten.h>

#include <cmath>
#include <vector>

#include "formats/cp437.h"
#include "platform/net/shared_hall_news.h"

namespace lap {

namespace {

// Room for what the page hands over: a refusal's reason, and a page of the best scores.
constexpr int kReasonRoom = 512;
constexpr int kScoresRoom = 64 * 1024;

// The page's end (lapidora-share.js, as Module.lapidoraPage.share).

EM_JS(int, lapidoraShareConnected, (), { return Module.lapidoraPage.share.connected() ? 1 : 0; });

// A finished game: the player's name and the saved game's text, both UTF-8.
EM_JS(void, lapidoraShareScore, (const char* name, const char* game), {
  Module.lapidoraPage.share.score(UTF8ToString(name), UTF8ToString(game));
});

// The next outcome of a game handed over (a ShareOutcome::Kind, or -1 when none): the rank, the
// Game number and the par in `numbers` (NaN where none), the reason of a refusal in `reason`.
EM_JS(int, lapidoraShareOutcome, (double* numbers, char* reason, int room), {
  const next = Module.lapidoraPage.share.nextOutcome();
  if (!next) return -1;
  const number = (value) => (typeof value === 'number' ? value : NaN);
  HEAPF64[numbers >> 3] = number(next.rank);
  HEAPF64[(numbers >> 3) + 1] = number(next.game);
  HEAPF64[(numbers >> 3) + 2] = number(next.par);
  const bytes = new TextEncoder().encode(next.reason || "");
  const length = Math.min(bytes.length, room - 1);
  HEAPU8.set(bytes.subarray(0, length), reason);
  HEAPU8[reason + length] = 0;
  return next.kind;
});

EM_JS(void, lapidoraShareAskBest, (), { Module.lapidoraPage.share.askBest(); });

// The answer to the question for the best scores once it came (bestScoresOfPage's text): its
// length, or -1 while it has not come.
EM_JS(int, lapidoraShareTakeBest, (char* text, int room), {
  const answer = Module.lapidoraPage.share.takeBest();
  if (answer === null) return -1;
  const bytes = new TextEncoder().encode(answer);
  const length = Math.min(bytes.length, room - 1);
  HEAPU8.set(bytes.subarray(0, length), text);
  HEAPU8[text + length] = 0;
  return length;
});

// The par of the game of the day when it is that game and the server told it, or NaN.
EM_JS(double, lapidoraSharePar, (double game), { return Module.lapidoraPage.share.parOf(game); });

std::optional<double> given(double number) { return std::isnan(number) ? std::nullopt : std::optional(number); }

}  // namespace

bool WebSharedHall::connected() const { return lapidoraShareConnected() != 0; }

void WebSharedHall::send(const std::string& name, const std::string& gameText) {
  lapidoraShareScore(cp437ToUtf8(name).c_str(), latin1AsUtf8(gameText).c_str());
}

std::optional<std::string> WebSharedHall::takeNews() {
  double numbers[3] = {};
  char reason[kReasonRoom];
  const int kind = lapidoraShareOutcome(numbers, reason, kReasonRoom);
  if (kind < 0) return std::nullopt;
  ShareOutcome outcome{static_cast<ShareOutcome::Kind>(kind), given(numbers[0]), static_cast<float>(numbers[1]), std::nullopt, reason};
  if (const auto par = given(numbers[2])) outcome.par = static_cast<float>(*par);
  return shareNews(outcome);
}

void WebSharedHall::askBestScores() { lapidoraShareAskBest(); }

std::optional<SharedScores> WebSharedHall::takeBestScores() {
  std::vector<char> text(kScoresRoom);
  const int length = lapidoraShareTakeBest(text.data(), kScoresRoom);
  if (length < 0) return std::nullopt;
  return bestScoresOfPage(std::string_view(text.data(), static_cast<size_t>(length)));
}

std::optional<float> WebSharedHall::parOf(float gameNumber) {
  const auto par = given(lapidoraSharePar(gameNumber));
  return par ? std::optional(static_cast<float>(*par)) : std::nullopt;
}

}  // namespace lap
