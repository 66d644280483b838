// The game as a web page in Debian's Chromium: played with real key and mouse events, saved,
// reloaded and loaded again; its canvas compared pixel for pixel with the native program's
// headless screenshots of the same scenes; nothing logged as an error.
// node web_test.mjs SITE_DIR LAPIDORA DATA_DIR WORK_DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchChromium, serveSite } from './browser.mjs';

const [site, lapidora, data, work] = process.argv.slice(2).map((path) => resolve(path));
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
const load = ['key ENTER', 'wait 2', 'key 6', 'wait-for 23 5 "Game to Load:"', 'type mine', 'key ENTER',
              'wait-for 8 60 "Stones left: 65"', 'key ENTER', 'wait-for 8 60 "Stones left: 64"', 'key ENTER',
              'wait-for 8 60 "Stones left: 63"', 'wait 4'];

// The headless program's screenshots of the scenes, in a play directory of its own.
function headlessScreens() {
  const dir = join(work, 'headless');
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  for (const name of readdirSync(data)) copyFileSync(join(data, name), join(dir, name));
  const run = (name, lines) => {
    writeFileSync(join(dir, `${name}.script`), `${lines.join('\n')}\n`);
    execFileSync(lapidora, ['--headless', '--script', `${name}.script`], { cwd: dir, stdio: 'inherit' });
  };
  run('first', [...start, ...twoStones, 'screenshot two-stones.png', ...save]);
  run('second', [...start, ...listing, 'screenshot listing.png', ...load, 'screenshot loaded.png']);
  const png = (name) => readFileSync(join(dir, name)).toString('base64');
  return { twoStones: png('two-stones.png'), listing: png('listing.png'), loaded: png('loaded.png') };
}

// In the page: the pixels of the canvas against a PNG, within a region of the screen.
async function differences(page, pngBase64, region = { x: 0, y: 0, width: 640, height: 350 }) {
  return page.evaluate(async ({ png, region }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const reference = new OffscreenCanvas(640, 350).getContext('2d');
    reference.drawImage(image, 0, 0);
    const want = reference.getImageData(region.x, region.y, region.width, region.height).data;
    const got = document.getElementById('screen').getContext('2d')
      .getImageData(region.x, region.y, region.width, region.height).data;
    let count = 0;
    let first = null;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        if (first === null) first = { x: region.x + (i / 4) % region.width, y: region.y + Math.floor(i / 4 / region.width) };
        count += 1;
      }
    }
    return { count, first };
  }, { png: pngBase64, region });
}

// Waits until the canvas shows the scene, or gives up after the time and reports the difference.
async function waitForScene(page, name, pngBase64, region, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const found = await differences(page, pngBase64, region);
    if (found.count === 0) return;
    if (Date.now() > deadline) {
      failures.push(`${name}: ${found.count} pixels differ from the headless screenshot, the first at ${found.first.x}, ${found.first.y}`);
      await page.screenshot({ path: join(work, `${name}.png`) });
      return;
    }
    await page.waitForTimeout(200);
  }
}

// Real key and mouse events, as the player makes them.
async function play(page, lines) {
  for (const line of lines) {
    const [command, ...rest] = line.split(' ');
    if (command === 'wait') await page.waitForTimeout(Number(rest[0]) * 1000 + 300);
    else if (command === 'type') await page.keyboard.type(rest.join(' '), { delay: 80 });
    else if (command === 'key') {
      for (const name of rest) {
        const key = { SPACE: 'Space', ENTER: 'Enter', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown' }[name] || name;
        await page.keyboard.press(key);
        await page.waitForTimeout(120);
      }
    } else if (command === 'click') {
      const box = await page.locator('#screen').boundingBox();
      await page.mouse.click(box.x + (Number(rest[0]) + 0.5) * box.width / 640, box.y + (Number(rest[1]) + 0.5) * box.height / 350);
    }
    if (['wait-for', 'key', 'type', 'click'].includes(command)) await page.waitForTimeout(800);
  }
}

// The file links: a saved game downloads with the bytes the game wrote, and a game saved by the
// desktop program uploads into the play directory unchanged; a name that is no game's is refused.
async function moveFiles(page) {
  await page.click('#show-files');
  const link = page.locator('#files a', { hasText: /^mine\.lpd$/i });
  const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
  const downloaded = readFileSync(await download.path());
  const written = Buffer.from(await page.evaluate((name) => Array.from(FS.readFile(`/lapidora/${name}`)), download.suggestedFilename()));
  check(downloaded.equals(written) && written.length > 0, 'the downloaded game differs from the one the game wrote');

  const desktop = readFileSync(join(work, 'headless', readdirSync(join(work, 'headless')).find((n) => /^mine\.lpd$/i.test(n))));
  let refused = '';
  page.once('dialog', (dialog) => { refused = dialog.message(); dialog.dismiss(); });
  await page.setInputFiles('#upload', [
    { name: 'DESK.lpd', mimeType: 'application/octet-stream', buffer: desktop },
    { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') },
  ]);
  await page.locator('#files a', { hasText: 'DESK.lpd' }).waitFor({ timeout: 5000 });
  const uploaded = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/lapidora/DESK.lpd'))));
  check(uploaded.equals(desktop), 'the uploaded game differs from the file the desktop program wrote');
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open('/lapidora');
    request.onerror = () => resolve(false);
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/lapidora/DESK.lpd');
      get.onsuccess = () => resolve(Boolean(get.result));
      get.onerror = () => resolve(false);
    };
  }));
  check(stored, 'the uploaded game was not kept in the browser\'s storage');
  check(refused.includes('notes.txt'), 'a file that is no saved game was taken without a word');
  check(await page.evaluate(() => !FS.analyzePath('/lapidora/notes.txt').exists), 'a file that is no saved game was uploaded');
}

mkdirSync(work, { recursive: true });
const screens = headlessScreens();
const server = await serveSite(site);
const address = `http://127.0.0.1:${server.address().port}/index.html?clock=12:00:00&date=01-01-2027`;
const browser = await launchChromium('--autoplay-policy=no-user-gesture-required');
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.on('console', (entry) => { if (entry.type() === 'error') failures.push(`console error: ${entry.text()}`); });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));

  await page.goto(address);
  await play(page, [...start, ...twoStones]);
  await waitForScene(page, 'two stones laid', screens.twoStones);
  await play(page, save);

  // A reload: the saved game is still there.
  await page.reload();
  await play(page, [...start, ...listing]);
  await waitForScene(page, 'the saved games listed', screens.listing, { x: 472, y: 168, width: 168, height: 168 });
  await play(page, load);
  await waitForScene(page, 'the saved game loaded', screens.loaded);
  await moveFiles(page);

  // Ctrl+Q ends the program after its farewell, and the page says so.
  await page.keyboard.press('Control+q');
  await page.waitForTimeout(6000);
  await page.keyboard.press('x');
  await page.waitForTimeout(1500);
  await page.keyboard.press('x');
  await page.getByText('The game has ended.').waitFor({ timeout: 15000 });
  await page.close();

  // Storage that refuses the files: the save goes through the error rule like a full disk, and
  // after a reload the game is not there.
  const full = await browser.newPage();
  full.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await full.goto(address);
  await play(full, [...start, 'key 3', 'wait-for 15 60 "Game Number:"', 'type 183', 'key ENTER', 'wait 2']);
  await full.evaluate(() => { IDBFS.syncfs = (mount, populate, done) => done(new Error('QuotaExceededError')); });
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

  // Fullscreen keeps the picture's 4:3 shape, centred, on a screen of another shape; F11 leaves it.
  const wide = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await wide.goto(address);
  await wide.click('#fullscreen');
  await wide.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  const box = await wide.locator('#screen').boundingBox();
  check(Math.abs(box.width / box.height - 4 / 3) < 0.01 && Math.abs(2 * box.x + box.width - 1280) < 1,
        `in fullscreen the picture is ${box.width}x${box.height} at ${box.x}`);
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
