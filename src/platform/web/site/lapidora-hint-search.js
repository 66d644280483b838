// The hint's search in two workers, one for each of the solver's two shapes, as the native
// solver runs them in two threads: the hint takes the time of one search, and the page goes on
// drawing and taking input meanwhile. The workers stay for the next hint.

// A function (request, positions, largestWidth) giving each shape's moves, or null when the
// workers could not search (the program then searches itself).
export function createHintSearch(makeWorker = () => new Worker('lapidora-hint-worker.js'), shapes = 2) {
  let workers = null;
  const forget = () => {
    workers?.forEach((worker) => worker.terminate());
    workers = null;
  };
  const ask = (worker, message) => new Promise((resolve) => {
    worker.onmessage = ({ data }) => resolve(data.moves ?? null);
    worker.onerror = (event) => {
      event.preventDefault?.();
      resolve(null);
    };
    worker.postMessage(message);
  });
  return async (request, positions, largestWidth) => {
    try {
      workers ??= Array.from({ length: shapes }, () => makeWorker());
    } catch {
      forget();
      return null;
    }
    const answers = await Promise.all(workers.map((worker, shape) =>
      ask(worker, { request, positions, largestWidth, shape })));
    if (answers.every(Boolean)) return answers;
    // A worker that failed is not trusted again: the next hint starts fresh ones.
    forget();
    return null;
  };
}
