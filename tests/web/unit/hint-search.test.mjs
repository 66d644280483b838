// The hint's two workers: each searches its own shape and the answers come in shape order; a
// worker that fails (also while it loads, before a hint) or cannot be made leaves the search to
// the program, and the next hint starts fresh workers.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { createHintSearch } = await import(`${page}/lapidora-hint-search.js`);

// Workers that answer a message as `answer(message)` says, a little later, or fail when it
// returns 'error'.
function fakeWorkers(answer) {
  const made = [];
  const makeWorker = () => {
    const worker = {
      messages: [],
      terminated: false,
      postMessage(message) {
        this.messages.push(message);
        setTimeout(() => {
          const reply = answer(message, made.indexOf(worker));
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

test('each shape is searched by its own worker and the answers come in shape order', async () => {
  const { made, makeWorker } = fakeWorkers(({ shape }) => Int32Array.of(shape, 7));
  const search = createHintSearch(makeWorker);
  const request = Int32Array.of(11, 12);
  assert.deepEqual(await search(request, 800000, 20000), [Int32Array.of(0, 7), Int32Array.of(1, 7)]);
  assert.deepEqual(made.map((w) => w.messages[0]), [0, 1].map((shape) => ({ request, positions: 800000, largestWidth: 20000, shape })));
  await search(request, 800000, 20000);
  assert.equal(made.length, 2, 'the workers are kept for the next hint');
});

test('a failed worker or a request that is no game leaves the search to the program', async () => {
  for (const failure of ['error', null]) {
    const { made, makeWorker } = fakeWorkers((message, index) => (index === 1 ? failure : Int32Array.of(1)));
    const search = createHintSearch(makeWorker);
    assert.equal(await search(Int32Array.of(1), 1, 1), null);
    assert.ok(made.every((w) => w.terminated), 'the failed pair is let go');
    await search(Int32Array.of(1), 1, 1);
    assert.equal(made.length, 4, 'the next hint makes new workers');
  }
});

test('a worker that failed while it loaded, before the first hint, leaves that hint to the program', async () => {
  const { made, makeWorker } = fakeWorkers(() => Int32Array.of(1));
  const search = createHintSearch(makeWorker);
  search.prepare();
  made[0].onerror({});
  assert.equal(await search(Int32Array.of(1), 1, 1), null);
  assert.deepEqual(await search(Int32Array.of(1), 1, 1), [Int32Array.of(1), Int32Array.of(1)], 'fresh workers answer');
});

test('a page that cannot make workers gets no answer', async () => {
  const search = createHintSearch(() => { throw new Error('no workers'); });
  assert.equal(await search(Int32Array.of(1), 1, 1), null);
});
