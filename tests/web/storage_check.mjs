// Every "saved" of the page is true. Two tabs: while the browser's quota for the page is full
// (set through the DevTools protocol before the page stores anything) a save and a score are
// refused for that reason, and nothing of them is listed, kept in the tab or stored later; once
// there is room, a score ranked in the other tab is not lost to the first tab's copy of the Hall
// of Fame, and a saved game the other tab saved since the first read it is not replaced unless
// the player says so. The database deleted under the page is opened again and the next save is
// stored. Names that would leave the play folder or
// hide a file there are refused, saved or uploaded. A large score file joins in a worker that
// tells how far it got.
import { play, waitForText } from './player.mjs';

const toMenu = ['wait 10', 'key SPACE', 'key x', 'wait-for 1 60 " ** Lapidora **"'];
const game = (number) => ['key 3', 'wait-for 15 60 "Game Number:"', `type ${number}`, 'key ENTER', 'wait-for 8 60 "Stones left: 65"'];
const save = (name) => ['key F4', 'wait-for 23 1 "Game Save."', `type ${name}`, 'key ENTER'];
const score = (player) => ['key F10', 'wait-for 23 1 "Score Save."', `type ${player}`, 'key ENTER'];
const onwards = ['key SPACE', 'wait-for 1 60 " ** Lapidora **"'];

const header = 'Name          Date        Zavevo    Takeback   Game No.           Score';
const entry = (i) => `${`P${i}`.padEnd(14)}01-02-2027     1          0         ${String(i).padEnd(6)}`.padEnd(64)
  + String((i * 7919) % 40000 + 1).padStart(7);

// The stored files of the play folder: name and bytes as text.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const opening = indexedDB.open('/lapidora');
    opening.onsuccess = () => {
      const db = opening.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve({});
        return;
      }
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => {
        db.close();
        resolve(Object.fromEntries(keys.result.map((key, i) => [String(key).replace('/lapidora/', ''),
                                                                 new TextDecoder('latin1').decode(values.result[i].contents)])));
      };
    };
  }));
}

// Until the stored file holds the text, or the time is up.
async function waitForStored(page, name, text) {
  for (let tries = 0; tries < 100; tries += 1) {
    if (((await storedFiles(page))[name] || '').includes(text)) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

const inTab = (page, name) => page.evaluate((name) => FS.analyzePath(`/lapidora/${name}`).exists, name);
const row = async (page, number) => (await page.evaluate(() => LapidoraPage.screenText())).split('\n')[number - 1];

export async function checkStorage(browser, address, watched, check) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript(() => {
    window.workers = 0;
    const Made = window.Worker;
    window.Worker = class extends Made {
      constructor(...args) {
        super(...args);
        window.workers += 1;
      }
    };
  });
  const [first, second] = [watched(await context.newPage(), 'first tab'), watched(await context.newPage(), 'second tab')];
  // The first tab hears nothing of the second's stores, so its copy of a file can be stale.
  await first.addInitScript(() => {
    window.BroadcastChannel = class extends window.BroadcastChannel {
      set onmessage(listener) {}
    };
  });
  // The quota full from the start: Chromium keeps the quota it had once the page has stored anything.
  const origin = new URL(address).origin;
  const cdp = await context.newCDPSession(first);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  await Promise.all([first.goto(address), second.goto(address)]);
  await Promise.all([play(first, toMenu), play(second, toMenu)]);

  // The save and the score are refused for that reason, and nothing of them stays.
  await play(first, game(183));
  await play(first, save('full'));
  await waitForText(first, 23, 5, ' Game not saved: browser storage is full').catch(async () => {
    check(false, `a save over the quota says "${(await row(first, 23)).trim()}"`);
  });
  check(!await inTab(first, 'full.lpd'), 'a save the storage refused is kept in the tab');
  check((await first.locator('#file-note').textContent()).includes('storage for this page is full'),
        `the page does not say its storage is full: ${await first.locator('#file-note').textContent()}`);
  await play(first, score('ann'));
  await waitForText(first, 24, 1, ' Score not saved: browser storage is full').catch(async () => {
    check(false, `a score over the quota says "${(await row(first, 24)).trim()}"`);
  });
  await play(first, [...onwards, 'key 5', 'wait-for 23 60 "Press ENTER"']);
  check(!(await first.evaluate(() => LapidoraPage.screenText())).includes('FULL'), '"5" lists a save the storage refused');
  await play(first, ['key ENTER', 'wait-for 1 60 " ** Lapidora **"']);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });

  // Room again: the second tab's score is ranked, then the first tab's; both are kept.
  await play(second, [...game(184), ...score('bob'), 'wait-for 24 1 " Your score is ranked No."', ...onwards]);
  await play(first, [...game(185), ...score('cid'), 'wait-for 24 1 " Your score is ranked No."', ...onwards]);
  const files = await storedFiles(first);
  const scores = files['lapidora.scr'] || '';
  check(/^BOB /m.test(scores) && /^CID /m.test(scores) && !/^ANN /m.test(scores),
        `the stored Hall of Fame after a refused score and two tabs' scores: ${JSON.stringify(scores)}`);
  check(!('full.lpd' in files), 'a save the storage refused was stored later');

  // A saved game the second tab saved since the first read it: the first asks, and the other is kept.
  const leave = ['key F9', 'wait-for 24 62 "R=Reset M=Menu"', 'key M', 'wait-for 1 60 " ** Lapidora **"'];
  await play(first, [...game(187), ...save('mine')]);
  check(await waitForStored(first, 'mine.lpd', ' 187 =Game number'), 'the first tab\'s save is not stored');
  await play(first, leave);
  await play(first, game(189));
  await play(second, [...game(188), ...save('mine')]);
  check(await waitForStored(second, 'mine.lpd', ' 188 =Game number'), 'the second tab\'s save is not stored');
  await play(second, leave);
  const theirs = (await storedFiles(first))['mine.lpd'];
  await play(first, save('mine'));
  await first.locator('#file-note button', { hasText: 'Keep the other' }).click({ timeout: 10000 })
    .catch(async () => check(false, `a save over another tab's newer one asks nothing: "${(await row(first, 23)).trim()}"`));
  await waitForText(first, 23, 5, ' Game not saved: another tab saved it since').catch(async () => {
    check(false, `a save the player gave up for another tab's says "${(await row(first, 23)).trim()}"`);
  });
  check((await storedFiles(first))['mine.lpd'] === theirs, 'a save replaced the one another tab saved since it was read');
  await play(first, leave);

  // The database deleted under the page: opened again, and the next save is stored.
  await second.evaluate(() => new Promise((resolve, reject) => {
    const deleting = indexedDB.deleteDatabase('/lapidora');
    deleting.onsuccess = resolve;
    deleting.onerror = () => reject(deleting.error);
  }));
  await play(first, [...game(186), ...save('again')]);
  check(await waitForStored(first, 'again.lpd', ' 186 =Game number'),
        `a save after the database was deleted is not stored: "${(await row(first, 23)).trim()}"`);

  // Names that leave the play folder or hide a file there: refused, saved or uploaded.
  for (const name of ['.hid', '..', '../up', '/top']) {
    await play(first, save(name));
    await waitForText(first, 23, 5, ' Game not saved: a name cannot hold / or begin with .').catch(async () => {
      check(false, `the save name "${name}" says "${(await row(first, 23)).trim()}"`);
    });
  }
  const saved = await first.evaluate(() => Array.from(FS.readFile('/lapidora/again.lpd')));
  await first.setInputFiles('#upload', ['..lpd', '.hid.lpd', 'a\\b.lpd'].map((name) => ({
    name, mimeType: 'application/octet-stream', buffer: Buffer.from(saved),
  })));
  await first.locator('#file-note', { hasText: 'a\\b.lpd' }).waitFor({ timeout: 10000 });
  const note = await first.locator('#file-note').textContent();
  check(!note.includes('is stored') && ['..lpd', '.hid.lpd', 'a\\b.lpd'].every((name) => note.includes(`${name} is no name a game is saved under`)),
        `odd upload names are told: ${note}`);
  const names = Object.keys(await storedFiles(first));
  check(!names.some((name) => name.startsWith('.') || name.includes('\\')), `odd names were stored: ${names.join(' ')}`);
  check(!(await first.evaluate(() => FS.readdir('/lapidora'))).some((name) => /^\.h|^\.\.l|\\/.test(name)), 'odd names are in the tab');

  // A large score file joins in a worker, which tells how far it got.
  await first.evaluate(() => {
    window.notes = [];
    new MutationObserver(() => window.notes.push(document.getElementById('file-note').textContent))
      .observe(document.getElementById('file-note'), { childList: true, characterData: true, subtree: true });
  });
  const large = Array.from({ length: 30000 }, (_, i) => entry(i + 1));
  await first.setInputFiles('#upload', [{ name: 'lapidora.scr', mimeType: 'application/octet-stream',
    buffer: Buffer.from([header, '-'.repeat(72), ...large].map((line) => `${line}\r\n`).join(''), 'latin1') }]);
  await first.locator('#file-note', { hasText: '30000 scores of lapidora.scr joined' }).waitFor({ timeout: 60000 })
    .catch(async () => check(false, `a large score file: ${await first.locator('#file-note').textContent()}`));
  const told = await first.evaluate(() => ({ workers: window.workers, notes: window.notes }));
  check(told.workers > 0 && told.notes.some((text) => /Joining the scores of lapidora.scr: \d+ %/.test(text)),
        `a large score file joined without a worker telling how far it got: ${told.workers} workers, ${JSON.stringify(told.notes.slice(0, 3))}`);
  await cdp.detach();
  await context.close();
}
