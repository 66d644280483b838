// A phone's page that stays put and reads upright: the layout shifts a PerformanceObserver sees
// from the first visit (the browser's offer to install faked) through the menu into a game, and on
// a return to the kept game, stay under 0.05; on phones 390 and 412 pixels wide the menu, the help
// viewer and a game's panel and message rows show each character 7 CSS pixels wide and more, every piece
// of the picture the page shows pixel for pixel the picture.
import { pagePoint, play, waitForText } from './player.mjs';
import { tapKey } from './phone_check.mjs';

const READABLE = 7;
const MOST_SHIFT = 0.05;

// Layout shifts not caused by the player's input, summed, from the page's start: every one before
// the first touch (the browser may take the page's own start for input), then those the browser
// does not put down to input. The browser offers to install the site a moment after the start.
function watchShifts() {
  window.shiftsSeen = 0;
  let touched = Infinity;
  window.addEventListener('pointerdown', (event) => { touched = Math.min(touched, event.timeStamp); }, { capture: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.startTime < touched || !entry.hadRecentInput) window.shiftsSeen += entry.value;
    }
  }).observe({ type: 'layout-shift', buffered: true });
  setTimeout(() => {
    const offer = new Event('beforeinstallprompt');
    offer.prompt = () => {};
    window.dispatchEvent(offer);
  }, 1500);
}

// The width of a character at a picture pixel, in CSS pixels.
async function characterWidth(page, x, y) {
  const [left] = await pagePoint(page, x, y);
  const [right] = await pagePoint(page, x + 8, y);
  return right - left;
}

// The pieces shown whose pixels are not the picture's.
function unlikePieces(page) {
  return page.evaluate(() => {
    const whole = document.getElementById('screen').getContext('2d');
    const unlike = [];
    for (const canvas of document.querySelectorAll('.part.shown canvas:not(#pointer)')) {
      const { x, y, width, height } = canvas.picturePart;
      const shown = canvas.getContext('2d').getImageData(0, 0, width, height).data;
      const picture = whole.getImageData(x, y, width, height).data;
      if (shown.some((value, i) => value !== picture[i])) unlike.push(`${x},${y} ${width}x${height}`);
    }
    return unlike;
  });
}

// The character widths of the screens made of text, checked and returned.
async function readable(page, where, places, check) {
  const widths = [];
  for (const [x, y] of places) widths.push(await characterWidth(page, x, y));
  check(widths.every((width) => width >= READABLE), `on ${where} a character is ${widths.map((w) => w.toFixed(2)).join(', ')} CSS pixels wide`);
  const unlike = await unlikePieces(page);
  check(unlike.length === 0, `on ${where} the pieces ${unlike.join(', ')} are not the picture`);
  return Math.min(...widths);
}

export async function checkSteadyPhone(browser, address, watched, check) {
  const figures = {};
  for (const [width, height] of [[390, 844], [412, 823]]) {
    const size = `${width}x${height}`;
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await context.addInitScript(watchShifts);
    await context.addInitScript(() => Object.defineProperty(navigator, 'vibrate', { value: () => true }));
    const page = watched(await context.newPage(), `steady phone ${size}`);
    await page.goto(address);
    await play(page, ['wait 10', 'tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"', 'wait 1']);
    // The menu's panel and its message rows.
    const menu = await readable(page, `the menu at ${size}`, [[480, 100], [8, 330]], check);
    await tapKey(page, '7', check);
    await waitForText(page, 25, 1, 'ENTER/PgDn=Next');
    await page.waitForFunction(() => LapidoraPage.view() === 'text', null, { timeout: 5000 }).catch(() => {});
    const help = await readable(page, `the help viewer at ${size}`, [[8, 60], [600, 60], [8, 340]], check);
    await tapKey(page, 'Exit', check);
    await waitForText(page, 14, 60, 'Select by number:');
    await tapKey(page, '3', check);
    await page.locator('#typed').waitFor({ timeout: 10000 });
    await page.keyboard.type('183', { delay: 40 });
    await page.keyboard.press('Enter');
    await play(page, ['wait-for 8 60 "Stones left: 65"', 'wait 1', 'tap 281 168', 'wait-for 8 60 "Stones left: 64"', 'wait 1']);
    const messages = await readable(page, `a game's panel and message rows at ${size}`, [[480, 70], [8, 322], [600, 336]], check);
    const first = await page.evaluate(() => window.shiftsSeen);
    // Back at the kept game: the intro passes at once, and the game goes on.
    await page.reload();
    await waitForText(page, 1, 1, '╔');
    await play(page, ['tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"']);
    await tapKey(page, 'Continue', check);
    await play(page, ['wait-for 8 60 "Stones left: 64"', 'wait 1']);
    const again = await page.evaluate(() => window.shiftsSeen);
    check(first < MOST_SHIFT && again < MOST_SHIFT, `at ${size} the page shifted ${first.toFixed(4)} on the first visit and ${again.toFixed(4)} on a return`);
    figures[size] = { menu, help, messages, first, again };
    await context.close();
  }
  console.log(`phone text and shifts: ${Object.entries(figures).map(([size, { menu, help, messages, first, again }]) => `${size}: a `
              + `character ${Math.min(menu, help, messages).toFixed(2)} CSS px at least (menu ${menu.toFixed(2)}, help ${help.toFixed(2)}, `
              + `a game's panel and message rows ${messages.toFixed(2)}), layout shift ${first.toFixed(4)} first visit, ${again.toFixed(4)} return`).join('; ')}`);
}
