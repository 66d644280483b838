// Feedback at the tap on a phone, with the sound on: a stone laid by a tap is on the picture
// before its match tune sounds ("Stones at once", on by default for touch), and after its tune
// where the player turned the option off (kept for the next visit); keys and the mouse keep the
// tune first; a refused tap says why on the page. Offline, a hint is searched in the hint's
// workers, which the first visit kept with the rest of the site.
import { play, waitForText } from './player.mjs';
import { tapKey } from './phone_check.mjs';

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const gameStart = ['wait 10', 'tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"'];
// Stone 33 of game 183 on (7, 4): the pixel in the middle of its square is white once it is laid.
const square = [281, 168];

// Notes, for every piece of sound the page hands its speaker after `from` that is not silent,
// whether the square shows the laid stone then.
async function watchTune(page) {
  await page.evaluate(([x, y]) => {
    const shown = () => document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1).data[0] === 255;
    const push = Module.lapidoraPage.speakerPush;
    window.tuneHeard = [];
    Module.lapidoraPage.speakerPush = (samples) => {
      if (samples.some((sample) => sample !== 0)) window.tuneHeard.push(shown());
      push(samples);
    };
  }, square);
}
const stoneShownAtTune = (page) => page.evaluate(() => window.tuneHeard[0]);

// A stone laid by a tap with the tune heard: whether the stone was on the picture when the tune
// began (undefined: no tune was heard).
async function layByTap(page) {
  await page.evaluate(() => { window.tuneHeard = []; });
  await play(page, [`tap ${square.join(' ')}`, 'wait-for 8 60 "Stones left: 64"']);
  await page.waitForFunction(() => window.tuneHeard.length > 0, null, { timeout: 5000 }).catch(() => {});
  return stoneShownAtTune(page);
}

async function startGame(page, check) {
  await play(page, gameStart);
  await tapKey(page, '3', check);
  await page.locator('#typed').waitFor({ timeout: 10000 });
  await page.keyboard.type('183', { delay: 40 });
  await page.keyboard.press('Enter');
  await waitForText(page, 8, 60, 'Stones left: 65');
}

export async function checkTapFeedback(browser, address, watched, check) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => Object.defineProperty(navigator, 'vibrate', { value: () => true }));
  const page = watched(await context.newPage(), 'stones at once');
  await page.goto(address);
  await startGame(page, check);
  await watchTune(page);
  const key = page.locator('#stones-at-once');
  check(await key.getAttribute('aria-pressed') === 'true', 'a touch screen does not show stones at once at first');
  check(await layByTap(page) === true, 'with stones at once, the tune began before the laid stone was on the picture');

  // A tap on a laid stone is refused, and the page says why for a moment.
  await play(page, ['tap 18 18']);
  const refusal = page.locator('#refusal');
  await refusal.waitFor({ state: 'visible', timeout: 5000 }).catch(() => {});
  check((await refusal.textContent()) === 'A stone lies there already.' && await refusal.isVisible(),
        `a refused tap says "${await refusal.textContent()}"`);
  await refusal.waitFor({ state: 'hidden', timeout: 10000 })
    .catch(() => check(false, 'the reason of a refused tap stays on the page'));

  // Turned off, the tune comes first again; the choice is kept for the next visit.
  await tapKey(page, 'Take back', check);
  await waitForText(page, 8, 60, 'Stones left: 65');
  await key.tap();
  check(await key.getAttribute('aria-pressed') === 'false', '"Stones at once" does not turn off');
  check(await layByTap(page) === false, 'with stones at once off, the laid stone was on the picture before its tune');
  await page.reload();
  await page.locator('#stones-at-once').waitFor();
  check(await page.locator('#stones-at-once').getAttribute('aria-pressed') === 'false',
        '"Stones at once" turned off is on again after a reload');
  await context.close();

  // Keys and the mouse keep the tune first.
  const desktop = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await desktop.goto(address);
  await desktop.waitForFunction(() => window.Module && Module.lapidoraPage, null, { timeout: 15000 });
  check(await desktop.evaluate(() => Module.lapidoraPage.stonesAtOnce()) === false, 'keys and the mouse show stones at once');
  await desktop.close();
}

// The first visit keeps the hint's workers with the rest: offline in that very tab, which no
// service worker serves, a hint is answered by the workers, not searched by the page.
export async function checkOfflineHint(browser, serve, watched, check) {
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}/index.html?clock=12:00:00&date=01-01-2027`;
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(() => {
    window.hintAnswers = 0;
    const Worker = window.Worker;
    window.Worker = class extends Worker {
      constructor(url, ...rest) {
        super(url, ...rest);
        if (String(url).includes('hint')) this.addEventListener('message', () => { window.hintAnswers += 1; });
      }
    };
  });
  const page = watched(await context.newPage(), 'offline hint');
  await page.goto(address);
  // Once the site's worker is active, every file of the site was fetched and kept. The player's
  // first key, which starts the sound, comes while the page is still online.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await play(page, ['wait 10', 'key SPACE']);
  await page.waitForFunction(() => Module.lapidoraPage.speakerRate() > 0, null, { timeout: 10000 });
  // Offline for the page and its workers alike: the server goes too.
  page.offline = true;
  await context.setOffline(true);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await play(page, ['click 300 200', 'wait-for 1 60 " ** Lapidora **"', 'key 3', 'wait-for 15 60 "Game Number:"', 'type 183', 'key ENTER',
                    'wait-for 8 60 "Stones left: 65"', 'key ?', 'wait-for 23 1 "Hint: the stone blinks where it scores best."']);
  const answers = await page.evaluate(() => window.hintAnswers);
  check(answers === 2, `offline in the tab of the first visit, ${answers} answers came from the hint's workers, not 2`);
  await context.close();
}
