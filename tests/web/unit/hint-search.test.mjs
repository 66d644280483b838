// The hint's two workers: each searches its own shape and the answers come in shape order; a
// worker that fails (also while it loads, before a hint), gives no answer in time or cannot be
// made leaves the search to the program, and the next hint starts fresh workers.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { createHintSearch } = await import(`${page}/lapidora-hint-search.js`);

// Workers that answer a message as `answer(message, index of the worker)` says, a little later;
// 'error' fails the worker, 'silent' never answers.
function fakeWorkers(answer) {
  const made = [];
  const makeWorker = () => {
    const worker = {
      messages: [],
      terminated: false,
      postMessage(message) {
        this.messages.push(message);
        const reply = answer(message, made.indexOf(worker));
        if (reply === 'silent') return;
        setTimeout(() => {
          if (reply === 'error') this.onerror({ preventDefault() {} });
          else this.onmessage({ data: { moves: reply } });
        }, 5 - message.shape);
      },
      terminate() { this.terminated = true; },
    };
    made.push(worker);
    return worker;
  };
  return { made, makeWorker };
}

// A patience that runs out only when the test says so.
function heldPatience() {
  const waiting = [];
  return { later: (milliseconds, then) => waiting.push(then), runOut: () => waiting.forEach((then) => then()) };
}

test('each shape is searched by its own worker and the answers come in shape order', async () => {
  const { made, makeWorker } = fakeWorkers(({ shape }) => Int32Array.of(shape, 7));
  const search = createHintSearch({ makeWorker, later: heldPatience().later });
  const request = Int32Array.of(11, 12);
  assert.deepEqual(await search(request, 800000, 20000), [Int32Array.of(0, 7), Int32Array.of(1, 7)]);
  assert.deepEqual(made.map((w) => w.messages[0]),
                   [0, 1].map((shape) => ({ request, positions: 800000, largestWidth: 20000, shape })));
  await search(request, 800000, 20000);
  assert.equal(made.length, 2, 'the workers are kept for the next hint');
  search.release();
  assert.ok(made.every((w) => w.terminated), 'released when the menu is back');
});

test('a failed worker or a request that is no game leaves the search to the program', async () => {
  for (const failure of ['error', null]) {
    const { made, makeWorker } = fakeWorkers((message, index) => (index === 1 ? failure : Int32Array.of(1)));
    const search = createHintSearch({ makeWorker, later: heldPatience().later });
    assert.equal(await search(Int32Array.of(1), 1, 1), null);
    assert.ok(made.every((w) => w.terminated), 'the failed pair is let go');
    await search(Int32Array.of(1), 1, 1);
    assert.equal(made.length, 4, 'the next hint makes new workers');
  }
});

test('a worker that failed while it loaded, before the first hint, leaves that hint to the program', async () => {
  const { made, makeWorker } = fakeWorkers(() => Int32Array.of(1));
  const search = createHintSearch({ makeWorker, later: heldPatience().later });
  search.prepare();
  made[0].onerror({});
  assert.equal(await search(Int32Array.of(1), 1, 1), null);
  assert.deepEqual(await search(Int32Array.of(1), 1, 1), [Int32Array.of(1), Int32Array.of(1)], 'fresh workers answer');
});

test('a worker that never answers keeps the hint waiting only until the patience runs out', async () => {
  const { made, makeWorker } = fakeWorkers((message, index) => (index === 0 ? 'silent' : Int32Array.of(1)));
  const patience = heldPatience();
  const search = createHintSearch({ makeWorker, later: patience.later });
  const answered = search(Int32Array.of(1), 1, 1);
  await new Promise((resolve) => setTimeout(resolve, 20));
  patience.runOut();
  assert.equal(await answered, null);
  assert.ok(made.every((w) => w.terminated));
});

test('a page that cannot make its workers, or only some, gets no answer and keeps none', async () => {
  assert.equal(await createHintSearch({ makeWorker: () => { throw new Error('no workers'); } })(Int32Array.of(1), 1, 1), null);
  const { made, makeWorker } = fakeWorkers(() => Int32Array.of(1));
  const second = () => {
    if (made.length === 1) throw new Error('no second worker');
    return makeWorker();
  };
  assert.equal(await createHintSearch({ makeWorker: second })(Int32Array.of(1), 1, 1), null);
  assert.ok(made[0].terminated, 'the first worker is ended');
});
