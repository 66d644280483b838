// The page's store: which files changed here, what bringing in another tab's files does, which
// writes would replace a version this tab never read and what is done about each, and what an
// error of the browser's storage means.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { FILES, REFUSAL } = await import(`${page}/lapidora-constants.js`);
const { bringInPlan, changesOf, needsCheck, refusalOf, staleAction, staleFiles, staysHere } = await import(`${page}/lapidora-store-plan.js`);

const texts = ['intro.ans', 'help'];
const known = (entries) => new Map(entries.map(([name, version, signature]) => [name, { version, signature }]));

test('the game\'s texts, the listing, the lock, the printout and half-written files stay in the tab', () => {
  for (const name of ['intro.ans', 'help', FILES.listing, FILES.scoreLock, FILES.printout, '.mine.lpd.lapidora-x1']) {
    assert.ok(staysHere(name, texts), name);
  }
  for (const name of ['mine.lpd', FILES.scores, FILES.kept, 'next', 'settings.lp1']) assert.ok(!staysHere(name, texts), name);
});

test('a file is written here when its signature is not the stored one, removed when it is gone here', () => {
  const stored = known([['a.lpd', 'v1', 's1'], ['b.lpd', 'v1', 's1'], ['gone.lpd', 'v1', 's1']]);
  const local = new Map([['a.lpd', 's1'], ['b.lpd', 's2'], ['new.lpd', 's1']]);
  assert.deepEqual(changesOf(local, stored), { written: ['b.lpd', 'new.lpd'], removed: ['gone.lpd'] });
});

test('bringing in takes what another tab stored, leaves what changed here, and drops what it removed', () => {
  const mine = known([['same.lpd', 'v1', 's1'], ['theirs.lpd', 'v1', 's1'], ['changed.lpd', 'v1', 's1'],
                      ['removed.lpd', 'v1', 's1'], ['removedChanged.lpd', 'v1', 's1']]);
  const local = new Map([['same.lpd', 's1'], ['theirs.lpd', 's1'], ['changed.lpd', 's2'], ['removed.lpd', 's1'],
                         ['removedChanged.lpd', 's2']]);
  const stored = new Map([['same.lpd', 'v1'], ['theirs.lpd', 'v2'], ['changed.lpd', 'v2'], ['new.lpd', 'v1']]);
  assert.deepEqual(bringInPlan(stored, mine, local), {
    take: ['theirs.lpd', 'new.lpd'], drop: ['removed.lpd'], forget: ['removed.lpd', 'removedChanged.lpd'],
  });
});

test('a write over a version this tab did not read is found, whatever the other tab did', () => {
  const mine = known([['read.lpd', 'v1'], ['stale.lpd', 'v1'], ['removedThere.lpd', 'v1']]);
  const stored = new Map([['read.lpd', 'v1'], ['stale.lpd', 'v2'], ['newThere.lpd', 'v1']]);
  assert.deepEqual(staleFiles(['read.lpd', 'stale.lpd', 'removedThere.lpd', 'newThere.lpd', 'newHere.lpd'], mine, stored),
                   ['stale.lpd', 'removedThere.lpd', 'newThere.lpd']);
});

test('a stale Hall of Fame is joined, a saved game or set-up asked about, the files one tab writes written', () => {
  const cases = [[FILES.scores, 'join'], ['mine.lpd', 'ask'], ['MINE.LPD', 'ask'], ['settings.lp1', 'ask'], ['settings.lpA', 'ask'],
                 [FILES.kept, 'write'], ['next', 'write'], ['games', 'write']];
  for (const [name, action] of cases) assert.equal(staleAction(name), action, name);
  assert.equal(needsCheck([FILES.kept]), false);
  assert.equal(needsCheck([FILES.kept, 'mine.lpd']), true);
});

test('an error of the storage names its cause', () => {
  const cases = [['QuotaExceededError', REFUSAL.full], ['InvalidStateError', REFUSAL.removed], ['NotFoundError', REFUSAL.removed],
                 ['SecurityError', REFUSAL.blocked], ['NotAllowedError', REFUSAL.blocked], ['UnknownError', REFUSAL.failed]];
  for (const [name, refusal] of cases) assert.equal(refusalOf(new DOMException('', name)), refusal, name);
  assert.equal(refusalOf(null), REFUSAL.failed);
});
