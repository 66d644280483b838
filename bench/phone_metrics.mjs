// Figures of the web page on a phone and offline, in Debian's Chromium: the layout shift of the
// first visit (the browser's offer to install faked) and of a return, and the narrowest character
// of the text screens, on phones 390 and 412 pixels wide upright; tap to picture with the sound on,
// with "Stones at once" on and off; and the longest time without a frame while hints are searched
// offline, with the hint's workers kept on the first visit, and without them (the page then
// searches itself).
// node bench/phone_metrics.mjs [SITE_DIR]   (needs tests/web's node_modules: cd tests/web && npm ci)
import { resolve } from 'node:path';
import { launchChromium, serveSite } from '../tests/web/browser.mjs';
import { play } from '../tests/web/player.mjs';
import { checkSteadyPhone } from '../tests/web/steady_check.mjs';

const TAPS = 20;
const HINTS = 5;

const site = resolve(process.argv[2] || 'build-web/site');
const server = await serveSite(site);
const address = `http://127.0.0.1:${server.address().port}/index.html?clock=12:00:00&date=01-01-2027`;
const browser = await launchChromium('--autoplay-policy=no-user-gesture-required');
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const quiet = (page) => page;

// Layout shift and characters: the browser test's own walk, its figures printed.
await checkSteadyPhone(browser, address, quiet, (holds, what) => { if (!holds) console.log(`note: ${what}`); });

// Tap to picture with the sound on: stone 33 of game 183 laid on (7, 4) by a tap and taken back by
// the bar's take-back key, TAPS times each way; answered at the first animation frame whose
// picture shows the stone. A tap counts from the moment the page is told the finger was lifted:
// Chromium holds a touch sent through DevTools until the page has made a frame and stamps it
// before that wait (up to a frame, which no finger meets), so the time from that stamp is printed
// beside it. The frames are looked at only from the lift on, so nothing draws before the tap.
const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
await phone.addInitScript(() => Object.defineProperty(navigator, 'vibrate', { value: () => true }));
const page = await phone.newPage();
await page.goto(address);
await play(page, ['wait 10', 'tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"']);
await page.locator('#bar-keys button[data-key="3"]').tap();
await page.locator('#typed').waitFor();
await page.keyboard.type('183', { delay: 40 });
await page.keyboard.press('Enter');
await play(page, ['wait-for 8 60 "Stones left: 65"', 'wait 1']);
await page.evaluate(() => {
  window.addEventListener('pointerup', (event) => {
    if (window.lookForStone) window.lookForStone(performance.now(), event.timeStamp);
  }, { capture: true });
});
async function tapToPicture() {
  const times = { told: [], stamped: [] };
  for (let tap = 0; tap < TAPS; tap += 1) {
    const answered = page.evaluate(() => new Promise((resolve) => {
      const context = document.getElementById('screen').getContext('2d', { willReadFrequently: true });
      window.lookForStone = (told, stamped) => {
        window.lookForStone = null;
        const look = () => {
          const now = performance.now();
          if (context.getImageData(281, 168, 1, 1).data[0] === 255) resolve([now - told, now - stamped]);
          else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      };
    }));
    await play(page, ['tap 281 168']);
    const [told, stamped] = await answered;
    times.told.push(told);
    times.stamped.push(stamped);
    await play(page, ['wait-for 8 60 "Stones left: 64"']);
    // The tune ends before the stone is taken back.
    await page.waitForTimeout(2000);
    await page.locator('#bar-keys button[data-key="-"]').tap();
    await play(page, ['wait-for 8 60 "Stones left: 65"']);
    await page.waitForTimeout(300);
  }
  return times;
}
const atOnce = await tapToPicture();
await page.locator('#stones-at-once').tap();
const tuneFirst = await tapToPicture();
const spread = ({ told, stamped }) => `median ${median(told).toFixed(1)} ms, slowest ${Math.max(...told).toFixed(1)} ms `
  + `(from the touch's stamp: median ${median(stamped).toFixed(1)} ms)`;
console.log(`phone tap to picture, sound on (${TAPS} taps each): stones at once ${spread(atOnce)}; tune first ${spread(tuneFirst)}`);
await phone.close();

// Hints offline: the site visited once, then offline, game 183 with a hint at each of the first
// HINTS stones, the longest time without an animation frame from "?" until the hint's words; once
// with every file kept, once with the hint's workers taken out of the cache.
async function offlineHints(withoutWorkers) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const desk = await context.newPage();
  await desk.goto(address);
  await desk.evaluate(() => navigator.serviceWorker.ready);
  if (withoutWorkers) {
    await desk.evaluate(async () => {
      const kept = await caches.open((await caches.keys())[0]);
      for (const name of ['lapidora-hint-worker.js', 'lapidora-hint.js', 'lapidora-hint.wasm']) await kept.delete(name);
    });
  }
  await context.setOffline(true);
  await desk.reload();
  await play(desk, ['wait 10', 'key SPACE', 'click 300 200', 'wait-for 1 60 " ** Lapidora **"', 'key 3',
                    'wait-for 15 60 "Game Number:"', 'type 183', 'key ENTER', 'wait-for 8 60 "Stones left: 65"']);
  let longest = 0;
  for (let hint = 0; hint < HINTS; hint += 1) {
    const answered = desk.evaluate(() => new Promise((resolve) => {
      let last = performance.now();
      let gap = 0;
      const look = (now) => {
        gap = Math.max(gap, now - last);
        last = now;
        const line = LapidoraPage.screenText().split('\n')[22];
        if (line.startsWith('Hint')) resolve([gap, line]);
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }));
    await desk.keyboard.press('?');
    const [gap, line] = await answered;
    longest = Math.max(longest, gap);
    await desk.keyboard.press('x');
    await desk.waitForTimeout(100);
    await desk.keyboard.press(line.includes('passed on') ? '%' : 'Enter');
    await desk.waitForTimeout(2500);
  }
  await context.close();
  return longest;
}
const kept = await offlineHints(false);
const searchedHere = await offlineHints(true);
console.log(`offline hint (${HINTS} hints): longest time without a frame ${kept.toFixed(0)} ms with the workers kept; `
            + `${searchedHere.toFixed(0)} ms when the page searches itself`);
await browser.close();
server.close();
