// Two tabs at once, as a player who opened the game twice: each saves a game and ends one with a
// score at the same time. A tab's "5" lists at once what another tab saved since and what was
// uploaded. The game the first tab plays is kept, also when it is hidden, and no other tab offers
// it while the first lives; once the first is closed the second's menu offers it by itself, and
// the second goes on with it and is closed in turn. A third tab then lists the saves and holds the
// scores, and offers that game to continue, as it stood. Then the server goes away and the third
// tab still loads: the site works offline once visited. A fourth tab goes on with the game the
// third offers: the third offers it no more, and goes on with it as the fourth left it. The tabs
// wait for the browser's own word that a closed tab's lock is free.
import { play, waitForText } from './player.mjs';

const toMenu = ['wait 10', 'key SPACE', 'key x', 'wait-for 1 60 " ** Lapidora **"'];
const game = (number) => ['key 3', 'wait-for 15 60 "Game Number:"', `type ${number}`, 'key ENTER', 'wait-for 8 60 "Stones left: 65"'];

async function saveAndScore(page, number, saved, player) {
  await play(page, [...toMenu, ...game(number), 'key F4', 'wait-for 23 1 "Game Save."', `type ${saved}`, 'key ENTER']);
  await page.waitForFunction((name) => FS.analyzePath(`/lapidora/${name}.lpd`).exists, saved, { timeout: 15000 });
  await play(page, ['key F10', 'wait-for 23 1 "Score Save."', `type ${player}`, 'key ENTER',
                    'wait-for 24 1 " Your score is ranked No."', 'key SPACE', 'wait-for 1 60 " ** Lapidora **"']);
}

// Until no tab plays the kept game: the lock its tab holds is free.
async function keptGameFree(page) {
  await page.waitForFunction(async () => !(await navigator.locks.query()).held
    .some((lock) => lock.name === 'lapidora:/lapidora/lapidora.kept'), null, { timeout: 10000, polling: 50 });
}

export async function checkTabs(browser, serve, watched, check) {
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}/index.html?clock=12:00:00&date=01-01-2027`;
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const [first, second] = [watched(await context.newPage(), 'first tab'), watched(await context.newPage(), 'second tab')];
  await Promise.all([first.goto(address), second.goto(address)]);
  await Promise.all([saveAndScore(first, 183, 'alpha', 'ann'), saveAndScore(second, 184, 'beta', 'bob')]);

  // While the first tab holds the lock of the Hall of Fame, the second waits for it to rank its score.
  await play(second, [...game(185), 'key F10', 'wait-for 23 1 "Score Save."']);
  await first.evaluate(() => new Promise((taken) => {
    navigator.locks.request('lapidora:/lapidora/lapidora.lck', () => new Promise((release) => {
      window.releaseHallOfFame = release;
      taken();
    }));
  }));
  await play(second, ['type cid', 'key ENTER']);
  await second.waitForFunction(() => LapidoraPage.screenText().includes('Waiting for the Hall of Fame'), null, { timeout: 5000 })
    .catch(() => check(false, 'a tab did not wait for the Hall of Fame another tab held'));
  check(!(await second.evaluate(() => LapidoraPage.screenText())).includes('Your score is ranked'),
        'a score was ranked while another tab held the Hall of Fame');
  await first.evaluate(() => window.releaseHallOfFame());
  await play(second, ['wait-for 24 1 " Your score is ranked No."', 'key SPACE', 'wait-for 1 60 " ** Lapidora **"']);

  // The first tab saves game 183 with stone 33 on (7, 4) and is hidden, so it keeps that game; a
  // saved game is uploaded in the second.
  await play(first, [...game(183), 'key LEFT DOWN RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT ENTER', 'wait-for 8 60 "Stones left: 64"',
                     'key F4', 'wait-for 23 1 "Game Save."', 'type gamma', 'key ENTER']);
  await first.waitForFunction(() => FS.analyzePath('/lapidora/gamma.lpd').exists, null, { timeout: 15000 });
  await first.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await second.waitForFunction(() => new Promise((resolve) => {
    const opening = indexedDB.open('/lapidora');
    opening.onsuccess = () => {
      const count = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').count('/lapidora/lapidora.kept');
      count.onsuccess = () => resolve(count.result === 1);
    };
  }), null, { timeout: 10000, polling: 100 });
  const alpha = await second.evaluate(() => Array.from(FS.readFile('/lapidora/alpha.lpd')));
  await second.setInputFiles('#upload', { name: 'delta.lpd', mimeType: 'application/octet-stream', buffer: Buffer.from(alpha) });
  await second.locator('#file-note', { hasText: 'delta.lpd is stored' }).waitFor({ timeout: 10000 });
  await second.locator('#screen').focus();
  await play(second, ['key 5', 'wait-for 23 60 "Press ENTER"']);
  const listedNow = await second.evaluate(() => LapidoraPage.screenText());
  check(['ALPHA', 'BETA', 'GAMMA', 'DELTA'].every((name) => listedNow.includes(name)),
        `"5" does not list another tab's save and an upload at once: ${listedNow.split('\n').slice(13, 21).map((line) => line.trim()).join(' ')}`);
  await play(second, ['key ENTER', 'wait-for 1 60 " ** Lapidora **"', 'wait-for 14 60 "Select by number:"',
                      'wait-for 16 60 "In play elsewhere"']);

  // The first tab is closed; the second goes on with the game it kept.
  await first.close();
  await keptGameFree(second);
  await play(second, ['wait-for 16 60 "C=Continue game"', 'key 5', 'wait-for 23 60 "Press ENTER"', 'key ENTER',
                      'wait-for 16 60 "C=Continue game"', 'key C', 'wait-for 8 60 "Stones left: 64"']);
  await second.close();

  const third = watched(await context.newPage(), 'third tab');
  await third.goto(address);
  await keptGameFree(third);
  await play(third, toMenu);
  const files = await third.evaluate(() => ({
    names: FS.readdir('/lapidora'),
    scores: new TextDecoder().decode(FS.readFile('/lapidora/lapidora.scr')),
  }));
  check(files.names.includes('alpha.lpd') && files.names.includes('beta.lpd'), `a third tab finds ${files.names.join(' ')}`);
  check(/^ANN /m.test(files.scores) && /^BOB /m.test(files.scores) && /^CID /m.test(files.scores),
        `a third tab finds the scores ${JSON.stringify(files.scores)}`);
  await play(third, ['key 5', 'wait-for 23 60 "Press ENTER"']);
  const listed = await third.evaluate(() => LapidoraPage.screenText());
  check(listed.includes('ALPHA') && listed.includes('BETA'), 'the third tab does not list both saved games');
  await play(third, ['key ENTER', 'wait-for 16 60 "C=Continue game"']);

  // Handed between tabs: while a fourth tab goes on with the game, the third, waiting at its menu,
  // offers it no more; the fourth takes the stone back and is closed, and the third goes on with
  // the game as the fourth left it, not as it was offered before.
  const fourth = watched(await context.newPage(), 'fourth tab');
  await fourth.goto(address);
  await play(fourth, [...toMenu, 'wait-for 16 60 "C=Continue game"', 'key C', 'wait-for 8 60 "Stones left: 64"']);
  await waitForText(third, 16, 60, 'In play elsewhere', 5)
    .catch(() => check(false, 'a tab offered the kept game while another tab played it'));
  await play(fourth, ['key -', 'wait-for 8 60 "Stones left: 65"']);
  await fourth.waitForFunction(() => new Promise((resolve) => {
    const opening = indexedDB.open('/lapidora');
    opening.onsuccess = () => {
      const kept = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/lapidora/lapidora.kept');
      kept.onsuccess = () => resolve(new TextDecoder().decode(kept.result.contents).includes(' 7 =Move number next'));
    };
  }), null, { timeout: 10000, polling: 100 });
  await fourth.close();
  await keptGameFree(third);
  await play(third, ['wait-for 16 60 "C=Continue game"', 'key C', 'wait-for 8 60 "Stones left: 65"']);

  // Offline: the page comes from the service worker's cache of this version.
  await third.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 })
    .catch(() => check(false, 'no service worker keeps the page'));
  const caches = await third.evaluate(() => caches.keys());
  check(caches.filter((name) => name.startsWith('lapidora-')).length === 1, `the site's caches: ${caches.join(' ')}`);
  third.offline = true;
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await third.reload();
  await third.waitForFunction(() => LapidoraPage.firstFrame() !== null, null, { timeout: 20000 })
    .catch(() => check(false, 'the page does not load offline after a visit'));
  await waitForText(third, 1, 1, '╔').catch(() => check(false, 'offline the intro does not show'));
  await context.close();
}
