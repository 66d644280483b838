// The World's Hall of Fame from the page: nothing is sent before the player chose to share, a
// game the server was not reached for waits in the outbox for the next start, a refused one leaves
// it for the outbox's log with the reason, and a static host without the server changes nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { SHARE } = await import(`${page}/lapidora-constants.js`);
const { bestScoresText, createShare, gameNumberOf } = await import(`${page}/lapidora-share.js`);

// A saved game's text whose line 218 holds the Game number, as the game writes it.
const gameText = (number) => [...Array(217).fill(' 0 '), ` ${number} =Game number`, ' 0 =Timer'].join('\r\n');

// A server that answers as told (`answers[path]`: { status, answer } or a function of the body),
// the play folder's outbox and the page's storage, all in memory.
function world(answers, kept = {}) {
  const sent = [];
  const files = { outbox: kept.outbox ?? null, log: null, stores: 0 };
  const memory = kept.memory ?? new Map();
  const request = async (path, options = {}) => {
    if (options.method === 'POST') sent.push(JSON.parse(options.body));
    const answer = answers[path] ?? { status: 404, answer: null };
    return typeof answer === 'function' ? answer(options.body) : answer;
  };
  const share = createShare({
    request,
    outbox: { read: () => files.outbox, write: (text) => { files.outbox = text; } },
    outboxLog: { read: () => files.log, write: (text) => { files.log = text; } },
    store: async () => { files.stores += 1; return 0; },
    memory: { getItem: (key) => memory.get(key) ?? null, setItem: (key, value) => memory.set(key, value) },
  });
  return { share, sent, files, memory };
}
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const outcomes = (share) => {
  const all = [];
  for (let next = share.nextOutcome(); next; next = share.nextOutcome()) all.push(next);
  return all;
};
const today = { status: 200, answer: { game: 183, date: '2027-01-01', par: 1234 } };

test('a score is offered until the player shares, then it and the later ones are sent and ranked', async () => {
  const { share, sent, files, memory } = world({ '/api/today': today, '/api/games': { status: 201, answer: { rank: 2 } } });
  await share.start();
  assert.equal(share.connected(), true);
  share.score('ANN', gameText(183));
  await settle();
  assert.deepEqual(sent, [], 'a score went before the player chose to share');
  assert.deepEqual(share.state(), { connected: true, sharing: false, offered: true, shared: false });

  share.shareOffered();
  await settle();
  assert.deepEqual(sent, [{ name: 'ANN', game: gameText(183) }]);
  assert.deepEqual(outcomes(share), [{ kind: SHARE.stored, rank: 2, game: 183, par: 1234 }]);
  assert.equal(files.outbox, null, 'the answered game stays in the outbox');
  assert.equal(memory.get('lapidora-sharing'), 'on');
  assert.deepEqual(share.state(), { connected: true, sharing: true, offered: false, shared: true });
  share.dropOffer();
  assert.equal(share.state().shared, false, 'the next game still says the last score was shared');

  share.score('BOB', gameText(7));
  await settle();
  assert.deepEqual(sent.map((body) => body.name), ['ANN', 'BOB']);
  assert.deepEqual(outcomes(share), [{ kind: SHARE.stored, rank: 2, game: 7, par: null }]);
  share.stopSharing();
  share.score('CID', gameText(7));
  await settle();
  assert.equal(sent.length, 2, 'a score went after the player stopped sharing');
  assert.equal(share.state().offered, true);
});

test('a game the server was not reached for waits in the outbox and goes at the next start', async () => {
  const memory = new Map([['lapidora-sharing', 'on'], ['lapidora-server', 'yes']]);
  const down = world({ '/api/today': { status: 0, answer: null }, '/api/games': { status: 0, answer: null } }, { memory });
  await down.share.start();
  assert.equal(down.share.connected(), true, 'a page the server served once forgot it while the server is out of reach');
  down.share.score('ANN', gameText(183));
  await settle();
  assert.deepEqual(outcomes(down.share), [{ kind: SHARE.notReached }]);
  assert.equal(down.files.outbox, `${JSON.stringify({ name: 'ANN', game: gameText(183) })}\n`);
  assert.ok(down.files.stores > 0, 'the outbox was not stored');

  const up = world({ '/api/today': today, '/api/games': { status: 200, answer: { rank: 1 } } }, { memory, outbox: down.files.outbox });
  await up.share.start();
  assert.deepEqual(up.sent.map((body) => body.name), ['ANN']);
  assert.deepEqual(outcomes(up.share), [{ kind: SHARE.stored, rank: 1, game: 183, par: 1234 }]);
  assert.equal(up.files.outbox, null);
});

test('a refused game leaves the outbox for its log with the server\'s reason; the games after it still go', async () => {
  const refusing = (body) => (JSON.parse(body).name === 'BAD' ? { status: 422, answer: { error: 'move 3 is illegal' } }
    : { status: 201, answer: { rank: 1 } });
  const bodies = [{ name: 'BAD', game: gameText(5) }, { name: 'ANN', game: gameText(5) }].map((body) => JSON.stringify(body));
  const memory = new Map([['lapidora-sharing', 'on']]);
  const { share, files } = world({ '/api/today': today, '/api/games': refusing }, { memory, outbox: `${bodies.join('\n')}\n` });
  await share.start();
  assert.deepEqual(outcomes(share), [{ kind: SHARE.refused, reason: 'move 3 is illegal' },
                                     { kind: SHARE.stored, rank: 1, game: 5, par: null }]);
  assert.equal(files.outbox, null);
  assert.deepEqual(files.log.split('\n').filter(Boolean).map((line) => JSON.parse(line)),
                   [{ name: 'BAD', game: gameText(5), refused: 'move 3 is illegal', status: 422 }]);
});

test('on a static host there is no World: nothing is offered, sent or asked', async () => {
  const { share, sent } = world({});
  await share.start();
  assert.equal(share.connected(), false);
  share.score('ANN', gameText(183));
  await settle();
  assert.deepEqual(sent, []);
  assert.equal(share.state().connected, false);
});

test('the best scores reach the program as tab-parted lines, a name never breaking a line', () => {
  const entries = [{ rank: 1, name: 'A\tB\nC<b>', score: 1500.5, zavevos: 2, game: 183, date: '2027-01-01', id: 4 },
                   { rank: 2, name: 'ZOE', score: 900, zavevos: 0, game: 7, date: '2027-01-01', id: 9 }];
  assert.equal(bestScoresText(200, { entries }), '\n1\tA B C<b>\t1500.5\t2\t183\t2027-01-01\n2\tZOE\t900\t0\t7\t2027-01-01');
  assert.equal(bestScoresText(200, { entries: [] }), '');
  assert.equal(bestScoresText(0, null), '0\n');
  assert.equal(bestScoresText(503, { error: 'busy' }), '503\n');
  assert.equal(bestScoresText(200, { what: 1 }), '200\n');
});

test('the Game number is read from line 218 of a saved game', () => {
  assert.equal(gameNumberOf(gameText(183)), 183);
  assert.equal(gameNumberOf(gameText(183).replaceAll('\r\n', '\n')), 183);
  assert.equal(gameNumberOf('short'), 0);
});
