// The files at the foot of the page: a saved game downloads with the stored bytes and its object
// URL is released; a saved game of the desktop program uploads unchanged, and one of a name
// already stored replaces it only when the player says so, one question at a time; a score file
// is merged into the stored Hall of Fame; files that are no saved game or score file are refused
// in the page, never with a dialog; the printed help is offered for download.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { play, waitForText } from './player.mjs';

const header = 'Name          Date        Zavevo    Takeback   Game No.           Score';
const dashes = '-'.repeat(72);
const entry = (name, score) => `${name.padEnd(14)}01-02-2027     1          0          7 `.padEnd(64) + String(score).padStart(7);
const scoreFile = (...entries) => Buffer.from([header, dashes, ...entries].map((line) => `${line}\r\n`).join(''), 'latin1');

async function stored(page, name) {
  return page.evaluate((name) => new Promise((resolve) => {
    const opening = indexedDB.open('/lapidora');
    opening.onerror = () => resolve(null);
    opening.onsuccess = () => {
      const get = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(`/lapidora/${name}`);
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }), name);
}

const note = (page) => page.locator('#file-note').textContent();

async function upload(page, ...files) {
  await page.setInputFiles('#upload', files.map(([name, buffer]) => ({ name, mimeType: 'application/octet-stream', buffer })));
}

async function waitForNote(page, text) {
  await page.locator('#file-note', { hasText: text }).waitFor({ timeout: 10000 });
}

export async function checkFiles(page, work, check) {
  let dialogs = 0;
  page.on('dialog', (dialog) => {
    dialogs += 1;
    dialog.dismiss();
  });
  await page.evaluate(() => {
    window.urls = { made: 0, released: 0 };
    const make = URL.createObjectURL;
    const release = URL.revokeObjectURL;
    URL.createObjectURL = (blob) => { window.urls.made += 1; return make(blob); };
    URL.revokeObjectURL = (url) => { window.urls.released += 1; release(url); };
  });

  // A download of the stored bytes, made when pressed; its URL is released.
  await page.click('#show-files');
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.locator('#files button', { hasText: /^mine\.lpd$/i }).click()]);
  const downloaded = readFileSync(await download.path());
  const written = Buffer.from(await page.evaluate((name) => Array.from(FS.readFile(`/lapidora/${name}`)), download.suggestedFilename()));
  check(downloaded.equals(written) && written.length > 0, 'the downloaded game differs from the one the game wrote');
  await page.waitForFunction(() => window.urls.made === 1 && window.urls.released === 1, null, { timeout: 5000 })
    .catch(() => check(false, 'the download\'s object URL was not released'));

  // A desktop game is taken as it is; a file that is no game is refused in the page.
  const headless = join(work, 'headless');
  const desktop = readFileSync(join(headless, readdirSync(headless).find((n) => /^mine\.lpd$/i.test(n))));
  await upload(page, ['DESK.lpd', desktop], ['notes.txt', Buffer.from('hello')]);
  await waitForNote(page, 'notes.txt');
  check(Buffer.from(await stored(page, 'DESK.lpd') || []).equals(desktop), 'the uploaded game was not stored as it was');
  check(await page.evaluate(() => !FS.analyzePath('/lapidora/notes.txt').exists), 'a file that is no saved game was taken');
  await page.locator('#files button', { hasText: 'DESK.lpd' }).waitFor({ timeout: 5000 });

  // Junk under a saved game's name or the Hall of Fame's is refused.
  await upload(page, ['junk.lpd', Buffer.from('junk')], ['lapidora.scr', Buffer.from('junk')]);
  await waitForNote(page, 'lapidora.scr does not read');
  check((await note(page)).includes('junk.lpd does not read'), `a saved game of junk was not refused: ${await note(page)}`);
  check(await stored(page, 'junk.lpd') === null && await stored(page, 'lapidora.scr') === null, 'junk was stored');

  // A game of a stored name: kept when the player says so, replaced when the player says so. An
  // upload while the player is asked waits for the answer, then asks in turn; both are told.
  const other = Buffer.from(desktop.toString('latin1').replace(' 183 =Game number', ' 184 =Game number'), 'latin1');
  await upload(page, ['desk.LPD', other]);
  await waitForNote(page, 'Replace it with the uploaded one?');
  await upload(page, ['desk.LPD', other]);
  await waitForNote(page, 'One more upload waits for the answer.').catch(async () => {
    throw new Error(`an upload while the player is asked is not told to wait: ${await note(page)}`);
  });
  await page.locator('#file-note button', { hasText: 'Keep it' }).click();
  await page.locator('#file-note button', { hasText: 'Replace it' }).waitFor({ timeout: 10000 })
    .catch(async () => check(false, `the upload made while the player was asked asks nothing: ${await note(page)}`));
  check(Buffer.from(await stored(page, 'DESK.lpd') || []).equals(desktop), 'the stored game was replaced though kept');
  await page.locator('#file-note button', { hasText: 'Replace it' }).click();
  await waitForNote(page, 'desk.LPD is stored');
  check((await note(page)).startsWith('DESK.lpd is kept as it was.'), `the first of two uploads is not told: ${await note(page)}`);
  check(Buffer.from(await stored(page, 'desk.LPD') || []).equals(other) && await stored(page, 'DESK.lpd') === null,
        'the stored game was not replaced when the player said so');

  // Score files join the Hall of Fame, each score once, at its rank.
  await upload(page, ['lapidora.scr', scoreFile(entry('ANN', 500), entry('BOB', 300))]);
  await waitForNote(page, '2 scores of lapidora.scr joined');
  await upload(page, ['LAPIDORA.SCR', scoreFile(entry('CID', 400), entry('ANN', 500))]);
  await waitForNote(page, 'One score of LAPIDORA.SCR joined');
  const scores = Buffer.from(await stored(page, 'lapidora.scr') || []).toString('latin1').split('\r\n');
  check(scores.slice(2, 5).map((line) => line.slice(0, 3)).join() === 'ANN,CID,BOB' && scores.length === 6,
        `the Hall of Fame after two uploads: ${scores.join('|')}`);
  check(dialogs === 0, 'the page answered with a dialog');
}

// The help viewer's "P": the printed help is offered for download and then goes.
export async function checkPrintedHelp(page, check) {
  await play(page, ['key 7']);
  await waitForText(page, 25, 1, 'ENTER/PgDn=Next');
  await page.keyboard.press('p');
  await page.locator('#file-note', { hasText: 'The help text is printed.' }).waitFor({ timeout: 60000 });
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.locator('#file-note button', { hasText: 'Download it' }).click()]);
  const printed = readFileSync(await download.path()).toString('latin1');
  check(download.suggestedFilename() === 'lapidora.prn' && printed.endsWith('\x0C\r\n') && printed.length > 5000,
        `the printed help downloaded as ${download.suggestedFilename()}, ${printed.length} bytes`);
  check(await page.evaluate(() => !FS.analyzePath('/lapidora/lapidora.prn').exists), 'the printed help stayed after its download');
  await page.keyboard.press('Escape');
  await waitForText(page, 1, 60, ' ** Lapidora **');
}
