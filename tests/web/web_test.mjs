// The game as a web page in Debian's Chromium, played as players would: with keys and the mouse
// (saved, reloaded and loaded again, its canvas compared pixel for pixel with the native program's
// headless screenshots of the same scenes, the CRT look over it checked against it), on an emulated phone by taps, big keys and its text
// field, in two tabs at once, closed in the middle of a game, offline, with its storage full or
// deleted, updated to a new version, played by ear from its accessibility tree, at the sizes of small screens; its sound through an
// AudioWorklet; a hint searched in its workers, as the native program hints; files downloaded and uploaded; the browser's own keys left to it; the pointer
// where the mouse is; on a phone the page stays put and its text screens read upright, a stone laid by
// a tap shows before its tune and a refused tap says why, and an offline hint runs in the hint's
// workers; served by lapidora-server (beside LAPIDORA in the native build), the World's
// Hall of Fame shared with the native program; nothing logged as a warning or an error.
// node web_test.mjs SITE_DIR LAPIDORA DATA_DIR WORK_DIR
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { launchChromium, serveSite } from './browser.mjs';
import { checkCrtLook, checkCrtRemembered } from './crt_check.mjs';
import { checkEar } from './ear_check.mjs';
import { checkFiles, checkPrintedHelp } from './files_check.mjs';
import { checkHint } from './hint_check.mjs';
import { checkLayouts } from './layout_check.mjs';
import { checkPhone } from './phone_check.mjs';
import { play, screenText, waitForText } from './player.mjs';
import { headlessScreens, waitForScene } from './scenes.mjs';
import { checkSteadyPhone } from './steady_check.mjs';
import { checkStorage } from './storage_check.mjs';
import { checkOfflineHint, checkTapFeedback } from './tap_check.mjs';
import { checkTabs } from './tabs_check.mjs';
import { checkUpdate } from './update_check.mjs';
import { checkWorld } from './world_check.mjs';

const [site, lapidora, data, work] = process.argv.slice(2).map((path) => resolve(path));
const lapidoraServer = join(dirname(lapidora), 'src', 'server', 'lapidora-server');
const failures = [];
const check = (condition, message) => { if (!condition) failures.push(message); };

// The scenes, played the same way in the page and by the headless program. The title, the
// menu's "3. Select a game" and the label "4=Save" are clicked.
const start = ['wait 10', 'key SPACE', 'click 300 200', 'wait-for 1 60 " ** Lapidora **"'];
const twoStones = [
  'click 476 91', 'wait-for 15 60 "Game Number:"', 'type 183', 'key ENTER', 'wait-for 8 60 "Stones left: 65"',
  // Stone 33 on (7, 4) with the keys, stone 15 on (6, 5) with a click.
  'key LEFT DOWN RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT ENTER', 'wait-for 8 60 "Stones left: 64"',
  'click 243 205', 'wait-for 8 60 "Stones left: 63"', 'wait 4',
];
const save = ['click 202 340', 'wait-for 23 1 "Game Save."', 'type mine', 'key ENTER', 'wait 3'];
const listing = ['key 5', 'wait-for 23 60 "Press ENTER"'];
// The game the first scene played is kept: the load asks before it takes its place.
const load = ['key ENTER', 'wait-for 1 60 " ** Lapidora **"', 'key 6',
              'wait-for 25 1 "Game 183 is kept, 2 stones laid. Drop it and start a new game? Y/N"', 'key Y',
              'wait-for 23 5 "Game to Load:"', 'type mine',
              'key ENTER', 'wait-for 8 60 "Stones left: 65"', 'key ENTER', 'wait-for 8 60 "Stones left: 64"', 'key ENTER',
              'wait-for 8 60 "Stones left: 63"', 'wait 4'];

// Pages that fail the test on a warning or an error in the console.
function watched(page, name) {
  page.on('console', (entry) => {
    // A page that lost its server cannot reach it: that much it may say. The test's own
    // readings of the canvas are no part of the page.
    if (page.offline && /ERR_CONNECTION_REFUSED|Failed to load resource/.test(entry.text())) return;
    // A static host has no game of the day: the page asks once whether it is served by
    // lapidora-server.
    if (/\/api\/today$/.test(entry.location().url || '') && /status of 404/.test(entry.text())) return;
    if (entry.text().includes('willReadFrequently')) return;
    if (entry.type() === 'error' || entry.type() === 'warning') failures.push(`${name}: console ${entry.type()}: ${entry.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`${name}: page error: ${error.message}`));
  return page;
}

// The browser's keys stay the browser's: Alt+D does not start the demo, Ctrl+L is left alone,
// Tab leaves the canvas; the game's keys (F1 here) are the game's.
async function checkBrowserKeys(page) {
  await page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (event) => window.keysSeen.push([event.key, event.altKey, event.ctrlKey, event.defaultPrevented]));
  });
  await page.locator('#screen').focus();
  for (const key of ['Alt+d', 'Control+l', 'F1']) await page.keyboard.press(key);
  await page.waitForTimeout(1500);
  const seen = await page.evaluate(() => window.keysSeen);
  const prevented = (key, alt, ctrl) => seen.find(([k, a, c]) => k.toLowerCase() === key && a === alt && c === ctrl)?.[3];
  check(prevented('d', true, false) === false, 'Alt+D was taken from the browser');
  check(prevented('l', false, true) === false, 'Ctrl+L was taken from the browser');
  check(prevented('f1', false, false) === true, 'F1 did not reach the game');
  check((await screenText(page))[13].includes('Select by number:'), 'Alt+D started the demo');
  await page.keyboard.press('Tab');
  check(await page.evaluate(() => document.activeElement !== document.getElementById('screen')), 'Tab did not leave the canvas');
  await page.locator('#screen').focus();
}

// The pointer shows where the mouse is, at once, while the program shows it.
async function checkPointer(page) {
  const box = await page.locator('#screen').boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350];
  await page.mouse.move(...at(100, 100));
  await page.mouse.move(...at(300, 200), { steps: 5 });
  await page.waitForTimeout(300);
  const pointer = await page.locator('#pointer').boundingBox();
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('pointer')).visibility);
  check(shown === 'visible' && Math.abs(pointer.x - (box.x + 300 * box.width / 640)) < 2
        && Math.abs(pointer.y - (box.y + 200 * box.height / 350)) < 2,
        `the pointer is not where the mouse is: ${shown} at ${pointer.x}, ${pointer.y}`);
}

// Whether the browser's storage holds a file of the play directory.
async function isStored(page, name) {
  return page.evaluate((name) => new Promise((resolve) => {
    const opening = indexedDB.open('/lapidora');
    opening.onsuccess = () => {
      const count = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').count(`/lapidora/${name}`);
      count.onsuccess = () => resolve(count.result === 1);
    };
  }), name);
}

// A page hidden in the middle of a game keeps it (it may never come back); shown again, the game
// goes on in it, still kept as it is played.
async function checkHidden(page) {
  const show = (state) => page.evaluate((state) => {
    Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await show('hidden');
  await page.waitForFunction(() => FS.analyzePath('/lapidora/lapidora.kept').exists, null, { timeout: 5000 })
    .catch(() => failures.push('a hidden page did not keep its game'));
  check(await isStored(page, 'lapidora.kept'), 'the game a hidden page kept is not stored');
  await show('visible');
  await play(page, ['key -', 'wait-for 8 60 "Stones left: 64"']);
  check(await isStored(page, 'lapidora.kept'), 'the game goes on unkept once the page is shown again');
}

mkdirSync(work, { recursive: true });
const screens = headlessScreens(lapidora, data, work, { start, twoStones, save, listing, load });
const server = await serveSite(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const address = `${origin}/index.html?clock=12:00:00&date=01-01-2027`;
const browser = await launchChromium('--autoplay-policy=no-user-gesture-required');
try {
  const page = watched(await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage(), 'desktop');
  // The sound goes to an AudioWorklet: the pieces the page hands it are counted.
  await page.addInitScript(() => {
    const Worklet = window.AudioWorkletNode;
    window.soundPieces = 0;
    window.AudioWorkletNode = class extends Worklet {
      constructor(...args) {
        super(...args);
        const post = this.port.postMessage.bind(this.port);
        this.port.postMessage = (samples, transfer) => { window.soundPieces += 1; post(samples, transfer); };
      }
    };
  });
  await page.goto(address);
  await play(page, start);
  check(await page.evaluate(() => window.soundPieces) > 0, 'no sound reached the AudioWorklet');
  await checkBrowserKeys(page);
  await checkPointer(page);
  await checkPrintedHelp(page, check);
  await play(page, twoStones);
  await waitForScene(page, 'two stones laid', screens.twoStones, undefined, failures, work);
  await checkCrtLook(page, play, check);
  await play(page, save);

  // A reload: the saved game is still there.
  await page.reload();
  await play(page, [...start, ...listing]);
  await waitForScene(page, 'the saved games listed', screens.listing, { x: 472, y: 168, width: 168, height: 168 }, failures, work);
  await checkCrtRemembered(page, check);
  await play(page, load);
  await waitForScene(page, 'the saved game loaded', screens.loaded, undefined, failures, work);
  await checkHidden(page);
  await checkFiles(page, work, check);

  // Ctrl+Q ends the program after its farewell, which says where the files are; the page says so.
  await page.keyboard.press('Control+q');
  await page.waitForFunction(() => LapidoraPage.screenText().includes('this browser'), null, { timeout: 15000 })
    .catch(() => failures.push('the farewell does not say the files stay in this browser'));
  await page.waitForTimeout(4000);
  await page.keyboard.press('x');
  await page.waitForTimeout(1500);
  await page.keyboard.press('x');
  await page.getByText('The game has ended.').waitFor({ timeout: 15000 });
  await page.context().close();

  await checkHint(browser, address, { lapidora, data, work }, watched, failures);
  await checkPhone(browser, address, watched, check);
  await checkEar(browser, address, watched, check);
  await checkSteadyPhone(browser, address, watched, check);
  await checkTapFeedback(browser, address, watched, check);
  await checkOfflineHint(browser, () => serveSite(site), watched, check);
  await checkTabs(browser, () => serveSite(site), watched, check);
  await checkStorage(browser, address, watched, check);
  await checkLayouts(browser, address, check);
  await checkUpdate(browser, site, work, check);
  await checkWorld(browser, { site, lapidora, server: lapidoraServer, data, work }, watched, check);

  // Storage that refuses the files: the save goes through the error rule like a full disk, and
  // after a reload the game is not there.
  const full = await browser.newPage();
  full.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await full.goto(address);
  await play(full, [...start, 'key 3', 'wait-for 15 60 "Game Number:"', 'type 183', 'key ENTER', 'wait-for 8 60 "Stones left: 65"']);
  await full.evaluate(() => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  });
  await play(full, ['key F4', 'wait-for 23 1 "Game Save."', 'type full', 'key ENTER', 'wait 4']);
  await full.reload();
  await full.waitForFunction(() => typeof FS !== 'undefined' && FS.cwd() === '/lapidora', null, { timeout: 15000 });
  check(await full.evaluate(() => !FS.analyzePath('/lapidora/full.lpd').exists), 'a save the storage refused was kept');
  await full.close();

  // Browsers that cannot run the game say so on the page instead of showing an empty canvas.
  const without = [
    ['WebAssembly', () => { delete window.WebAssembly; }, 'cannot run WebAssembly'],
    ['IndexedDB', () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }, 'keeps no files'],
  ];
  for (const [name, remove, text] of without) {
    const bare = await browser.newPage();
    await bare.addInitScript(remove);
    await bare.goto(address);
    await bare.getByText(text).waitFor({ timeout: 5000 }).catch(() => failures.push(`without ${name} the page says nothing`));
    await bare.close();
  }
  const noScript = await browser.newPage({ javaScriptEnabled: false });
  await noScript.goto(address);
  const noScriptNote = noScript.locator('.noscript');
  check(await noScriptNote.isVisible() && (await noScriptNote.textContent()).includes('allow JavaScript'),
        'without JavaScript the page says nothing');
  await noScript.close();

  // Fullscreen keeps the picture's 4:3 shape, centred, on a screen of another shape; F11 leaves it.
  const wide = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await wide.goto(address);
  await wide.click('#fullscreen');
  await wide.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  const box = await wide.locator('#screen').boundingBox();
  check(Math.abs(box.width / box.height - 4 / 3) < 0.01 && Math.abs(2 * box.x + box.width - 1280) < 1,
        `in fullscreen the picture is ${box.width}x${box.height} at ${box.x}`);
  await wide.locator('#screen').focus();
  await wide.keyboard.press('F11');
  await wide.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 })
    .catch(() => failures.push('F11 did not leave fullscreen'));
  await wide.close();
} catch (error) {
  failures.push(error.message.split('\n')[0]);
} finally {
  await browser.close();
  server.close();
}
for (const failure of failures) console.log(`web test: ${failure}`);
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
