// The page's join of an uploaded score file into the stored Hall of Fame, built as a module of
// its own for a worker (lapidora-join-worker.js), so a large file joins off the page's thread and
// the page can tell how far it got.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/lines.h"
#include "formats/score_file.h"

// How far the join got, posted to the page.
EM_JS(void, lapidoraJoinProgress, (double taken, double total), { postMessage({ progress: taken / total }); });

extern "C" {

// The stored score file (empty when there is none) with the entries of an uploaded one joined
// in, and in *added how many were new and in *length its length; nothing when the upload is no
// score file. The worker frees the text.
EMSCRIPTEN_KEEPALIVE char* lapidoraJoinScores(const char* stored, int storedLength, const char* uploaded,
                                             int uploadedLength, int* added, int* length) {
  const auto entries = lap::scoreEntries(std::string_view(uploaded, static_cast<size_t>(uploadedLength)));
  if (!entries) return nullptr;
  const lap::JoinedScores joined =
      lap::joinScores(lap::splitLines(std::string_view(stored, static_cast<size_t>(storedLength))), *entries,
                      [](size_t taken, size_t total) { lapidoraJoinProgress(static_cast<double>(taken), static_cast<double>(total)); });
  size_t size = 0;
  for (const std::string& line : joined.lines) size += line.size() + 2;
  char* text = static_cast<char*>(std::malloc(size + 1));
  if (!text) return nullptr;
  char* end = text;
  for (const std::string& line : joined.lines) {
    std::memcpy(end, line.data(), line.size());
    end += line.size();
    *end++ = '\r';
    *end++ = '\n';
  }
  *end = '\0';
  *added = joined.added;
  *length = static_cast<int>(size);
  return text;
}

}  // extern "C"
