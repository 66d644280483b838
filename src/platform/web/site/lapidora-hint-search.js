// The hint's search in two workers, one for each of the solver's two shapes, as the native
// solver runs them in two threads: the hint takes the time of one search, and the page goes on
// drawing and taking input meanwhile. The workers stay for the next hint.

// A function (request, positions, largestWidth) giving each shape's moves, or null when the
// workers could not search (the program then searches itself). Its prepare() starts the workers
// ahead of the first hint, so that hint does not wait for them to load.
export function createHintSearch(makeWorker = () => new Worker('lapidora-hint-worker.js'), shapes = 2) {
  let workers = null;
  const forget = () => {
    workers?.forEach(({ worker }) => worker.terminate());
    workers = null;
  };
  // A worker with its answer awaited, if any; one that failed (also before it was asked, while
  // it loaded) answers nothing from then on.
  const started = (worker) => {
    const held = { worker, failed: false, answer: null };
    worker.onmessage = ({ data }) => held.answer?.(data.moves ?? null);
    worker.onerror = (event) => {
      event.preventDefault?.();
      held.failed = true;
      held.answer?.(null);
    };
    return held;
  };
  const start = () => {
    try {
      workers ??= Array.from({ length: shapes }, () => started(makeWorker()));
      return true;
    } catch {
      forget();
      return false;
    }
  };
  const ask = (held, message) => new Promise((resolve) => {
    if (held.failed) {
      resolve(null);
      return;
    }
    held.answer = resolve;
    held.worker.postMessage(message);
  });
  const search = async (request, positions, largestWidth) => {
    if (!start()) return null;
    const answers = await Promise.all(workers.map((held, shape) =>
      ask(held, { request, positions, largestWidth, shape })));
    if (answers.every(Boolean)) return answers;
    // A worker that failed is not trusted again: the next hint starts fresh ones.
    forget();
    return null;
  };
  search.prepare = () => { start(); };
  return search;
}
