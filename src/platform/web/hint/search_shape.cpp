// The hint's search of one of the solver's shapes, built as a module of its own for a worker
// (lapidora-hint-worker.js): the page runs both shapes at once in two workers, as the native
// solver does in two threads, and goes on drawing meanwhile.
#include <emscripten.h>

#include "platform/web/hint/search_request.h"
#include "solver/solver.h"

extern "C" {

// Searches the position of the request (search_request.h) in the given shape with a number of
// positions and the widest beam, and writes the moves found into `found`, two numbers each
// (room for 72 moves); how many numbers, or -1 when the request is no game.
EMSCRIPTEN_KEEPALIVE int lapidoraSearchShape(const int32_t* request, int count, double positions, int largestWidth,
                                             int shape, int32_t* found) {
  const auto position = lap::positionOfRequest(request, static_cast<size_t>(count));
  if (!position || positions < 1 || largestWidth < 1) return -1;
  lap::SolveOptions options;
  options.positions = static_cast<uint64_t>(positions);
  options.largestWidth = static_cast<size_t>(largestWidth);
  options.endgames = false;  // as the hint's own search (solver/hint.cpp)
  const lap::SolverResult result = lap::searchShape(*position, options, shape);
  lap::writeMoves(result.moves, found);
  return static_cast<int>(2 * result.moves.size());
}

// A short search of a game's start, run once when the worker loads: the browser compiles a
// module's code quickly at first and well once it has run a while, so the first hint is searched
// by the well compiled code.
EMSCRIPTEN_KEEPALIVE void lapidoraWarmUp(int shape) {
  lap::SolveOptions options;
  options.positions = 100000;
  options.largestWidth = 2000;
  options.endgames = false;
  lap::searchShape(lap::numberedGame(1), options, shape);
}

}
