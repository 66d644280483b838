// Figures of the web page in Debian's Chromium: what the first visit transfers (gzip, the
// service worker's own fetches included), the time from navigation to the first drawn frame, the
// CPU of the page's renderer process at rest in the menu and in a game and while the pointer
// moves over the board (10 s each, beside a bare page that only moves a box with the mouse),
// arrow key to picture in a game, the hint's time at every stone of a game and the page's frames
// meanwhile, how long the demo takes from "D" until the menu is back, tap to picture on a phone
// with the sound off, and how long the largest score file the page takes (229,800 entries, 16 MB)
// takes to join the Hall of Fame, from the upload to the page's word.
// node bench/web_metrics.mjs [SITE_DIR]   (needs tests/web's node_modules: cd tests/web && npm ci)
import { resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, serveSite } from '../tests/web/browser.mjs';

// The stones a player lays: the first after the six starting stones, and the last.
const kFirstMove = 7;
const kStones = 72;

const site = resolve(process.argv[2] || 'build-web/site');
const transfers = [];
const server = await serveSite(site, (name, body) => transfers.push([name, gzipSync(body, { level: 9 }).length]));
const browser = await launchChromium();
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
await page.waitForFunction(() => LapidoraPage.firstFrame() !== null);
console.log(`first frame: ${(await page.evaluate(() => LapidoraPage.firstFrame())).toFixed(0)} ms after the navigation began`);

// The first visit: the page, and what the service worker keeps for the next ones.
await page.evaluate(() => navigator.serviceWorker.ready);
await page.waitForTimeout(2000);
const total = transfers.reduce((sum, [, bytes]) => sum + bytes, 0);
console.log(`first visit: ${(total / 1024).toFixed(1)} KB gzip in ${transfers.length} transfers `
            + `(${transfers.map(([name, bytes]) => `${name} ${(bytes / 1024).toFixed(1)}`).join(', ')})`);

await page.waitForTimeout(8500);
await page.keyboard.press('Space');
await page.waitForTimeout(1500);
await page.keyboard.press('x');
await page.waitForTimeout(3000);

const cdp = await browser.newBrowserCDPSession();
const rendererSeconds = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
  .filter((process) => process.type === 'renderer').reduce((sum, process) => sum + process.cpuTime, 0);
let before = await rendererSeconds();
await page.waitForTimeout(10000);
console.log(`menu at rest: ${((await rendererSeconds() - before) * 10).toFixed(1)} % of a core (renderer, 10 s)`);

// The pointer moved over the board about 60 times a second, and the same moves over a bare page
// whose only content is a box that follows the mouse: what any page pays for a moving pointer.
async function movingCpu(target, box) {
  const before = await rendererSeconds();
  const started = Date.now();
  for (let step = 0; Date.now() - started < 10000; step += 1) {
    const along = (step % 120) / 120;
    await target.mouse.move(box.x + box.width * (0.1 + 0.5 * along), box.y + box.height * (0.2 + 0.4 * along));
    await target.waitForTimeout(16);
  }
  return (await rendererSeconds() - before) / ((Date.now() - started) / 1000) * 100;
}
const gameMoving = await movingCpu(page, await page.locator('#screen').boundingBox());
const bare = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await bare.setContent(`<body style="margin:0"><div id="room" style="position:absolute;left:107px;top:43px;width:1066px;
  height:700px;overflow:hidden"><div id="box" style="width:17px;height:27px;background:#fff;will-change:transform"></div></div>
  <script>room.onpointermove = (e) => { box.style.transform = \`translate(\${e.clientX - 107}px, \${e.clientY - 43}px)\`; };</script>`);
const bareMoving = await movingCpu(bare, await bare.locator('#room').boundingBox());
await bare.close();
console.log(`pointer moving: ${gameMoving.toFixed(1)} % of a core (renderer, 10 s); a bare page with a box that `
            + `follows the mouse: ${bareMoving.toFixed(1)} %`);

// Arrow key to picture: game 183, the cursor frame moved between squares (1, 3) and (2, 3); each
// press is stamped when the page gets the key and answered at the first animation frame whose
// canvas shows the frame's corner on the new square.
await page.keyboard.press('3');
await page.waitForTimeout(800);
await page.keyboard.type('183');
await page.keyboard.press('Enter');
await page.waitForTimeout(2500);
await page.keyboard.press('ArrowLeft');
await page.waitForTimeout(1000);
await page.evaluate(() => {
  window.keyStamp = 0;
  document.addEventListener('keydown', () => { window.keyStamp = performance.now(); }, { capture: true });
});
const latencies = [];
for (let press = 0; press < 40; press += 1) {
  const right = press % 2 === 0;
  const [x, y] = right ? [88, 115] : [50, 115];
  const answered = page.evaluate(({ x, y }) => new Promise((resolve) => {
    const context = document.getElementById('screen').getContext('2d');
    const look = () => {
      const [r, g, b] = context.getImageData(x, y, 1, 1).data;
      if (window.keyStamp && r === 255 && g === 255 && b === 255) resolve(performance.now() - window.keyStamp);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }), { x, y });
  await page.evaluate(() => { window.keyStamp = 0; });
  await page.keyboard.press(right ? 'ArrowRight' : 'ArrowLeft');
  latencies.push(await answered);
  await page.waitForTimeout(150 + Math.random() * 200);
}
latencies.sort((a, b) => a - b);
console.log(`page key to picture: median ${latencies[20].toFixed(1)} ms, 95th percentile `
            + `${latencies[Math.floor(latencies.length * 0.95)].toFixed(1)} ms (40 arrow keys)`);
before = await rendererSeconds();
await page.waitForTimeout(10000);
console.log(`game at rest: ${((await rendererSeconds() - before) * 10).toFixed(1)} % of a core (renderer, 10 s)`);

// The hint at every stone of the game, each stone laid where the hint says or passed on: from "?"
// until the hint's words show, and the longest the page went without drawing a frame meanwhile
// (the search runs in two workers). Each "?" waits for the last stone's tune to end, as a key
// waits while a tune plays.
const hints = [];
for (let stone = kFirstMove; stone <= kStones; stone += 1) {
  const answered = page.evaluate(() => new Promise((resolve) => {
    let last = performance.now();
    let longest = 0;
    const look = (now) => {
      longest = Math.max(longest, now - last);
      last = now;
      const line = LapidoraPage.screenText().split('\n')[22];
      if (window.keyStamp && line.startsWith('Hint')) resolve([performance.now() - window.keyStamp, longest, line]);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }));
  await page.evaluate(() => { window.keyStamp = 0; });
  await page.keyboard.press('?');
  const [time, gap, line] = await answered;
  hints.push([time, gap]);
  await page.keyboard.press('x');
  await page.waitForTimeout(100);
  await page.keyboard.press(line.includes('passed on') ? '%' : 'Enter');
  await page.waitForTimeout(2500);
}
const hintTimes = hints.map(([time]) => time);
const sortedHints = [...hintTimes].sort((a, b) => a - b);
const slowest = sortedHints.at(-1);
console.log(`hint at every stone of game 183: median ${sortedHints[sortedHints.length >> 1].toFixed(0)} ms from "?" to `
            + `its words, slowest ${slowest.toFixed(0)} ms (stone ${kFirstMove + hintTimes.indexOf(slowest)}); longest `
            + `time without a frame meanwhile ${Math.max(...hints.map(([, gap]) => gap)).toFixed(0)} ms `
            + `(${hints.length} hints)`);
// Every stone is down: ENTER ends the game.
await page.keyboard.press('Enter');
await page.waitForTimeout(4000);
await page.keyboard.press('Enter');
await page.waitForTimeout(1500);
await page.keyboard.press('Space');
await page.waitForTimeout(3000);

// The demo: from "D" until the menu's text panel shows again.
const panel = () => page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d')
  .getImageData(472, 0, 168, 196).data).join(''));
const menu = await panel();
await page.keyboard.press('d');
const demoStarted = Date.now();
await page.waitForTimeout(5000);
while ((await panel()) !== menu) await page.waitForTimeout(100);
console.log(`demo: ${((Date.now() - demoStarted) / 1000).toFixed(1)} s from "D" until the menu is back`);

// The largest score file the page takes, uploaded: from the upload until the page says it joined.
const header = 'Name          Date        Zavevo    Takeback   Game No.           Score';
const entries = Array.from({ length: 229800 }, (_, i) => `${`P${i}`.padEnd(14)}01-02-2027     1          0         ${String(i).padEnd(6)}`
  .padEnd(64) + String((i * 7919) % 40000 + 1).padStart(7));
const scoreFile = Buffer.from([header, '-'.repeat(72), ...entries].map((line) => `${line}\r\n`).join(''), 'latin1');
await page.waitForFunction(() => !document.getElementById('upload').disabled);
// Timed in the page, from the file chosen (its change event) to the note saying it joined.
await page.evaluate(() => {
  window.joinTimes = {};
  document.getElementById('upload').addEventListener('change', () => { window.joinTimes.chosen = performance.now(); }, { capture: true });
  new MutationObserver(() => {
    if (document.getElementById('file-note').textContent.includes('joined the Hall of Fame')) window.joinTimes.joined = performance.now();
  }).observe(document.getElementById('file-note'), { childList: true, characterData: true, subtree: true });
});
await page.setInputFiles('#upload', [{ name: 'lapidora.scr', mimeType: 'application/octet-stream', buffer: scoreFile }]);
await page.waitForFunction(() => window.joinTimes.joined, null, { timeout: 120000 });
const joinTimes = await page.evaluate(() => window.joinTimes);
console.log(`score file of ${entries.length} entries (${(scoreFile.length / 1048576).toFixed(1)} MB) joined in the page in `
            + `${((joinTimes.joined - joinTimes.chosen) / 1000).toFixed(2)} s, from the file chosen to the page's word`);
await page.close();

// Tap to picture on a phone with the sound off: in game 183, stone 33 laid on (7, 4) by a tap and
// taken back by the bar's take-back key, 20 times each; each tap is stamped when the finger is
// lifted (a key of the bar when it is clicked) and answered at the first animation frame whose
// picture shows the square changed.
const phone = await browser.newPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
await phone.goto(`http://127.0.0.1:${server.address().port}/index.html`);
await phone.waitForFunction(() => LapidoraPage.firstFrame() !== null);
await phone.waitForTimeout(10500);
const tapAt = async (x, y) => phone.touchscreen.tap(...await phone.evaluate(([x, y]) => LapidoraPage.pagePoint(x, y), [x, y]));
await tapAt(300, 200);
await phone.waitForTimeout(1500);
await tapAt(300, 200);
await phone.waitForTimeout(3000);
await phone.locator('#sound').tap();
await phone.locator('#bar-keys button[data-key="3"]').tap();
await phone.locator('#typed').waitFor();
await phone.keyboard.type('183');
await phone.keyboard.press('Enter');
await phone.waitForTimeout(2500);
await phone.evaluate(() => {
  window.tapStamp = 0;
  window.addEventListener('pointerup', () => { window.tapStamp = performance.now(); }, { capture: true });
  window.addEventListener('click', () => { window.tapStamp = performance.now(); }, { capture: true });
});
const empty = await phone.evaluate(() => Array.from(document.getElementById('screen').getContext('2d').getImageData(281, 168, 1, 1).data).join());
const taps = [];
for (let tap = 0; tap < 40; tap += 1) {
  const laying = tap % 2 === 0;
  const answered = phone.evaluate(({ empty, laying }) => new Promise((resolve) => {
    const context = document.getElementById('screen').getContext('2d');
    const look = () => {
      const shown = Array.from(context.getImageData(281, 168, 1, 1).data).join();
      if (window.tapStamp && (shown !== empty) === laying) resolve(performance.now() - window.tapStamp);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }), { empty, laying });
  await phone.evaluate(() => { window.tapStamp = 0; });
  if (laying) await tapAt(281, 168);
  else await phone.locator('#bar-keys button[data-key="-"]').tap();
  taps.push(await answered);
  await phone.waitForTimeout(300 + Math.random() * 200);
}
taps.sort((a, b) => a - b);
console.log(`phone tap to picture, sound off: median ${taps[20].toFixed(1)} ms, 95th percentile `
            + `${taps[Math.floor(taps.length * 0.95)].toFixed(1)} ms (20 taps on the board, 20 on the bar's take-back key)`);
await browser.close();
server.close();
