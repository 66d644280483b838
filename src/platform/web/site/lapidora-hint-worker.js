// One of the hint's two searches, off the page's thread: the solver's search of one shape
// (lapidora-hint.js) from the position of the request, answered with the moves it found
// ({ moves }, two numbers a move; null when the request is no game or the module failed).
'use strict';
importScripts('lapidora-hint.js');

// Loaded, and warmed up by a short search, so the first hint runs as fast as the next ones. The
// second shape's search runs all the code the first one's does, and more.
const searching = LapidoraHint().then((hint) => {
  hint._lapidoraWarmUp(1);
  return hint;
});
// Room for the moves of a whole game, two numbers each.
const ROOM = 2 * 72;

onmessage = async ({ data: { request, positions, largestWidth, shape } }) => {
  let moves = null;
  try {
    const hint = await searching;
    const requestAt = hint._malloc(4 * request.length);
    const foundAt = hint._malloc(4 * ROOM);
    try {
      if (requestAt && foundAt) {
        hint.HEAP32.set(request, requestAt >> 2);
        const count = hint._lapidoraSearchShape(requestAt, request.length, positions, largestWidth, shape, foundAt);
        if (count >= 0) moves = hint.HEAP32.slice(foundAt >> 2, (foundAt >> 2) + count);
      }
    } finally {
      hint._free(requestAt);
      hint._free(foundAt);
    }
  } catch {
    // A module that did not load or a search that ran out of memory: the page searches itself.
    moves = null;
  }
  postMessage({ moves });
};
