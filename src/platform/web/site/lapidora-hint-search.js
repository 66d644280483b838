// The hint's search in two workers, one for each of the solver's two shapes, as the native
// solver runs them in two threads: the hint takes the time of one search, and the page goes on
// drawing and taking input meanwhile. The workers are started when a game begins and ended when
// the menu is back, as their memory grows with the search.

// A function (request, positions, largestWidth) giving each shape's moves, or null when the
// workers could not search (the program then searches itself): one that failed, also while it
// loaded, or that gave no answer within `patience` milliseconds. Its prepare() starts the workers
// ahead of the first hint, so that hint does not wait for them to load; release() ends them.
export function createHintSearch({
  makeWorker = () => new Worker('lapidora-hint-worker.js'), shapes = 2, patience = 15000,
  later = (milliseconds, then) => setTimeout(then, milliseconds),
} = {}) {
  let workers = null;
  const release = () => {
    workers?.forEach(({ worker }) => worker.terminate());
    workers = null;
  };
  // A worker with its answer awaited, if any; one that failed answers nothing from then on.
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
    if (workers) return true;
    const made = [];
    try {
      for (let shape = 0; shape < shapes; shape += 1) made.push(started(makeWorker()));
    } catch {
      made.forEach(({ worker }) => worker.terminate());
      return false;
    }
    workers = made;
    return true;
  };
  // Every shape's moves, or null as soon as one worker fails or the patience is spent.
  const askAll = (request, positions, largestWidth) => new Promise((resolve) => {
    const answers = [];
    let left = workers.length;
    later(patience, () => resolve(null));
    workers.forEach((held, shape) => {
      if (held.failed) {
        resolve(null);
        return;
      }
      held.answer = (moves) => {
        held.answer = null;
        if (!moves) resolve(null);
        answers[shape] = moves;
        left -= 1;
        if (left === 0) resolve(answers);
      };
      held.worker.postMessage({ request, positions, largestWidth, shape });
    });
  });
  const search = async (request, positions, largestWidth) => {
    if (!start()) return null;
    const answers = await askAll(request, positions, largestWidth);
    // Workers that failed or kept the hint waiting are not trusted again: the next hint starts
    // fresh ones.
    if (!answers) release();
    return answers;
  };
  search.prepare = () => { start(); };
  search.release = release;
  return search;
}
