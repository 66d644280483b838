// A phone (touch only, no mouse, no keys but its own keyboard), played by taps and big keys alone:
// the intro shows that the page lives while it takes no key; the menu's colour changed by a bar
// key and put back by its "R"; game 183 chosen by the bar's "3" and the Game number typed into
// the text field; a stone laid by a tap (felt), a refused one (felt longer), taken back by a long
// press and laid again by the bar's "+"; tune 2 chosen by its key and saved with the set-up by "8=Setup"; the game saved
// by "4=Save"; the page reloaded, the intro passed at once as the game is kept, the kept game's
// question answered N and the game continued by "Continue"; F9 answered "M=Menu"; a game ended by
// tapping "10=End", the Hall of Fame seen. The board's squares are big enough for a finger held
// upright and on its side, and two fingers zoom it; the screen is kept awake while a game is
// played; no control is under a notch; the touch bar shows only keys that mean something on the
// screen, 44 CSS pixels and more.
import { checkPhoneSizes } from './layout_check.mjs';
import { holdAt, pagePoint, play, resize, waitForText } from './player.mjs';

const pointerShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('pointer')).visibility === 'visible');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The second tune, as a set-up file keeps it.
const tuneTwo = 'o2l16el32dl16el8agl16el32dl16e<l8b';

async function typeInField(page, prompt, text, check) {
  await page.locator('#typed').waitFor({ state: 'visible', timeout: 10000 }).catch(async () => {
    const shown = (await page.evaluate(() => LapidoraPage.screenText())).split('\n').map((line) => line.trim()).filter(Boolean);
    throw new Error(`the prompt "${prompt}" opened no text field; the screen shows ${JSON.stringify(shown)}`);
  });
  const field = await page.evaluate(() => ({
    focused: document.activeElement && document.activeElement.id === 'typed',
    hint: document.getElementById('typed').getAttribute('enterkeyhint'),
    label: document.getElementById('typing-prompt').textContent,
  }));
  check(field.focused && field.hint && field.label.startsWith(prompt),
        `the prompt "${prompt}" opened no focused text field with an enter key hint: ${JSON.stringify(field)}`);
  await page.keyboard.type(text, { delay: 40 });
  await page.keyboard.press('Enter');
  await page.locator('#typed').waitFor({ state: 'hidden', timeout: 10000 });
}

// A key of the touch bar by its label, tapped.
export async function tapKey(page, label, check) {
  const key = page.locator('#touch-bar button', { hasText: label }).first();
  try {
    await key.waitFor({ state: 'visible', timeout: 10000 });
    await key.tap();
  } catch {
    const shown = await page.locator('#touch-bar button:visible').allTextContents();
    check(false, `the touch bar has no key "${label}": it shows ${JSON.stringify(shown)}`);
    throw new Error(`no key "${label}" on the touch bar`);
  }
}

// The function key named as the label line names it, through the bar's "F1-F10".
async function tapFunctionKey(page, label, check) {
  await page.locator('#show-function-keys').tap();
  await tapKey(page, label, check);
}

// A board square's size on the page: its width and height in CSS pixels.
async function squareSize(page) {
  const [left, top] = await pagePoint(page, 1, 1);
  const [right, bottom] = await pagePoint(page, 1 + 37.5 * 11, 1 + 37.5 * 7);
  return { width: (right - left) / 11, height: (bottom - top) / 7 };
}

// The keys shown on the touch bar.
const barLabels = (page) => page.locator('#touch-bar button:visible').allTextContents();

export async function checkPhone(browser, address, watched, check) {
  const context = await browser.newContext(phone);
  // The phone's vibration and screen lock, as the page asks for them.
  await context.addInitScript(() => {
    window.vibrations = [];
    window.wakeLocks = 0;
    Object.defineProperty(navigator, 'vibrate', { value: (pattern) => { window.vibrations.push(pattern); return true; } });
    const sentinel = () => Object.assign(new EventTarget(), { released: false, release() { this.released = true; return Promise.resolve(); } });
    Object.defineProperty(navigator, 'wakeLock', { value: { request: async () => { window.wakeLocks += 1; return sentinel(); } } });
  });
  const page = watched(await context.newPage(), 'phone');
  await page.goto(address);
  check(await page.locator('#touch-bar').isVisible(), 'the phone shows no touch bar');
  check(await page.locator('header .with-touch').isVisible(), 'the header does not say what to do on a touch screen');

  // The intro takes no key for ten seconds on a first visit: something moves meanwhile.
  await waitForText(page, 1, 1, '╔');
  await page.locator('#intro-wait').waitFor({ state: 'visible', timeout: 5000 })
    .catch(() => check(false, 'nothing shows that the page lives while the intro takes no key'));
  check(await page.evaluate(() => document.getElementById('intro-time').getAnimations().some((run) => run.playState === 'running')),
        'nothing moves while the intro takes no key');
  await play(page, ['wait 10', 'tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"']);
  check(!await page.locator('#intro-wait').isVisible(), 'the intro\'s wait still shows in the menu');
  check(await page.locator('#bar-keys button[data-key="1"]').isVisible(), 'the touch bar shows no digits while the menu waits');
  check(!await page.locator('#show-function-keys').isVisible(), 'the touch bar offers function keys in the menu');
  check(!await page.locator('#touch-bar button[data-key="-"]').isVisible(), 'the touch bar offers a game\'s keys in the menu');
  await checkPhoneSizes(page, 'the menu', check);

  // The board's colour changes by the bar's key named as the menu's line.
  const boardLine = () => page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d').getImageData(76, 130, 1, 1).data).join());
  const before = await boardLine();
  await tapKey(page, '↑ Board', check).catch(() => {});
  await page.waitForFunction((was) => Array.from(document.getElementById('screen').getContext('2d').getImageData(76, 130, 1, 1).data).join() !== was,
                             before, { timeout: 5000 }).catch(() => check(false, 'the bar\'s "↑ Board" did not change the board\'s colour'));
  // The bar's "R" puts the colours back, as the menu's R does.
  await page.locator('#bar-keys button[data-key="R"]').tap({ timeout: 5000 }).catch(() => {});
  await page.waitForFunction((was) => Array.from(document.getElementById('screen').getContext('2d').getImageData(76, 130, 1, 1).data).join() === was,
                             before, { timeout: 5000 }).catch(() => check(false, 'the bar\'s "R" did not put the board\'s colour back'));

  // The menu shows the pointer: to a mouse, not to a finger.
  check(!await pointerShown(page), 'a finger is shown the pointer in the menu');
  await page.mouse.move(...await pagePoint(page, 40, 40));
  await page.mouse.move(...await pagePoint(page, 50, 50), { steps: 2 });
  await page.waitForFunction(() => getComputedStyle(document.getElementById('pointer')).visibility === 'visible',
                             null, { timeout: 5000 }).catch(() => check(false, 'a mouse on a phone is not shown the pointer'));
  await tapKey(page, '3', check);
  await waitForText(page, 15, 60, 'Game Number:');
  // The typed line's cursor blinks after the prompt, at row 15, column 72.
  await page.waitForFunction(() => getComputedStyle(document.getElementById('text-cursor')).visibility === 'visible',
                             null, { timeout: 5000 }).catch(() => check(false, 'the typed line shows no cursor'));
  const cursor = await page.locator('#text-cursor').boundingBox();
  const [cursorX, cursorY] = await pagePoint(page, 71 * 8, 15 * 14 - 1);
  check(Math.abs(cursor.x - cursorX) < 2 && Math.abs(cursor.y + cursor.height - cursorY) < 2,
        `the typed line's cursor is at ${cursor.x}, ${cursor.y + cursor.height}, not at ${cursorX}, ${cursorY}`);
  await typeInField(page, 'Game Number:', '183', check);
  await waitForText(page, 8, 60, 'Stones left: 65');
  check(!await page.locator('#bar-keys button[data-key="5"]').isVisible(), 'the touch bar shows the menu\'s digits in a game');
  await page.waitForFunction(() => window.wakeLocks > 0, null, { timeout: 5000 })
    .catch(() => check(false, 'the screen is not kept awake while a game is played'));

  // The board's squares: at least 32 CSS pixels wide upright, 40 tall on its side.
  const upright = await squareSize(page);
  check(upright.width >= 32, `upright at 390x844 a square is ${upright.width.toFixed(1)} x ${upright.height.toFixed(1)}`);
  await resize(page, 844, 390);
  const sideways = await squareSize(page);
  check(sideways.height >= 40, `on its side at 844x390 a square is ${sideways.width.toFixed(1)} x ${sideways.height.toFixed(1)}`);
  await resize(page, 390, 844);
  console.log(`phone squares: upright ${upright.width.toFixed(1)} x ${upright.height.toFixed(1)}, `
              + `on its side ${sideways.width.toFixed(1)} x ${sideways.height.toFixed(1)} CSS pixels`);
  const game = await checkPhoneSizes(page, 'a game', check);
  await checkNotches(page, check);
  await checkPinch(page, check);

  // Stone 33 on (7, 4) by a tap, felt; a tap on a laid stone is refused, felt longer; taken back
  // by a long press; the finger puts the mouse's pointer away.
  await play(page, ['tap 281 168', 'wait-for 8 60 "Stones left: 64"']);
  check(!await pointerShown(page), 'a finger is shown the pointer over the stone it laid');
  await play(page, ['tap 18 18']);
  await page.waitForFunction(() => window.vibrations.length >= 2, null, { timeout: 5000 }).catch(() => {});
  const felt = await page.evaluate(() => window.vibrations);
  check(felt.length >= 2 && felt[0] > 0 && felt[1] > felt[0], `a laid stone and a refused one were felt as ${JSON.stringify(felt)}`);
  await holdAt(page, 281, 168, 1000);
  await waitForText(page, 8, 60, 'Stones left: 65');
  await page.locator('#touch-bar button[data-key="+"]').tap();
  await waitForText(page, 8, 60, 'Stones left: 64');
  // The function keys: named as the screen's last row names them, instead of the bar's keys;
  // "Back" puts them away, and a function key pressed is that key and puts them away too.
  const functionKeys = page.locator('#function-keys');
  const showFunctionKeys = page.locator('#show-function-keys');
  await showFunctionKeys.tap();
  const [names, labels] = [await functionKeys.locator('button[data-key]').allTextContents(),
                           (await page.evaluate(() => LapidoraPage.screenText())).split('\n')[24].match(/\S+/g)];
  check(JSON.stringify(names) === JSON.stringify(labels) && names[3] === '4=Save',
        `the function keys are named ${JSON.stringify(names)} for the labels ${JSON.stringify(labels)}`);
  check(!await page.locator('#bar-keys').isVisible(), 'the bar\'s keys stay beside the function keys');
  await checkPhoneSizes(page, 'a game with its function keys', check, game);
  await functionKeys.locator('button', { hasText: 'Back' }).tap();
  check(!await functionKeys.isVisible() && await showFunctionKeys.isVisible(), '"Back" does not put the function keys away');

  // Tune 2 by its key, kept by the set-up saved with "8=Setup" as set-up 7.
  await tapKey(page, 'Tune 2', check);
  await tapFunctionKey(page, '8=Setup', check);
  await waitForText(page, 23, 1, 'Press a letter or a number:');
  await typeInField(page, 'Press a letter or a number:', '7', check);
  await page.waitForFunction(() => FS.analyzePath('/lapidora/settings.lp7').exists, null, { timeout: 10000 }).catch(() => {});
  const setup = await page.evaluate(() => (FS.analyzePath('/lapidora/settings.lp7').exists
    ? new TextDecoder().decode(FS.readFile('/lapidora/settings.lp7')).split('\r\n')[15] : null));
  check(setup === tuneTwo, `the tune chosen by the bar's "Tune 2" is not the set-up's: ${setup}`);

  await tapFunctionKey(page, '4=Save', check);
  await waitForText(page, 23, 1, 'Game Save.');
  check(!await functionKeys.isVisible(), 'the function keys stay after one was pressed');
  await typeInField(page, 'Game Save.', 'phone', check);
  await page.waitForFunction(() => FS.analyzePath('/lapidora/phone.lpd').exists, null, { timeout: 10000 })
    .catch(() => check(false, 'the game saved on the phone is not there'));

  // Back after a reload: the game is kept, so a tap passes the intro at once; the menu's "3" asks
  // whether to drop it, N keeps it, and "Continue" goes on with it.
  await page.reload();
  await waitForText(page, 1, 1, '╔');
  check(!await page.locator('#intro-wait').isVisible(), 'a player back at a kept game waits for the intro');
  await play(page, ['tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"']);
  await tapKey(page, '3', check);
  await waitForText(page, 25, 1, 'Game 183 is kept, 1 stone laid.');
  await page.locator('#bar-keys button', { hasText: 'N' }).waitFor({ timeout: 10000 }).catch(() => {});
  check(JSON.stringify(await page.locator('#bar-keys button:visible').allTextContents()) === '["Y","N"]',
        `the kept game's question is answered by ${JSON.stringify(await barLabels(page))}`);
  await tapKey(page, 'N', check);
  await waitForText(page, 16, 60, 'C=Continue game');
  await tapKey(page, 'Continue', check);
  await waitForText(page, 8, 60, 'Stones left: 64');

  // F9's question answered by the bar's "M=Menu".
  await tapFunctionKey(page, '9=Reset', check);
  await waitForText(page, 24, 62, 'R=Reset M=Menu');
  await page.locator('#bar-keys button', { hasText: 'M=Menu' }).waitFor({ timeout: 10000 }).catch(() => {});
  check(JSON.stringify(await page.locator('#bar-keys button:visible').allTextContents()) === '["R=Reset","M=Menu","Back"]',
        `F9's question is answered by ${JSON.stringify(await barLabels(page))}`);
  await tapKey(page, 'M=Menu', check);
  await waitForText(page, 1, 60, ' ** Lapidora **');
  await waitForText(page, 14, 60, 'Select by number:');
  check(!(await page.evaluate(() => LapidoraPage.screenText())).includes('C=Continue game'),
        'a game left by F9 and M is offered to continue');

  // A game ended by tapping "10=End", the score saved under a typed name, the Hall of Fame seen.
  await tapKey(page, '3', check);
  await typeInField(page, 'Game Number:', '183', check);
  await play(page, ['wait-for 8 60 "Stones left: 65"', 'tap 596 340', 'wait-for 23 1 "Score Save."']);
  await typeInField(page, 'Score Save.', 'thumb', check);
  await play(page, ['wait-for 24 1 " Your score is ranked No."']);
  // A static host has no World's Hall of Fame: nothing to share, no World list.
  check(await page.locator('#share').isHidden(), 'a page without lapidora-server offers to share the score');
  await tapKey(page, 'SPACE', check);
  await waitForText(page, 1, 60, ' ** Lapidora **');
  await tapKey(page, '8', check);
  await waitForText(page, 1, 25, ' The best 20 scores ');
  const listed = await page.evaluate(() => LapidoraPage.screenText());
  check(listed.includes('THUMB'), 'the phone\'s score is not in the Hall of Fame');
  // Upright, the Hall of Fame reads row by row, each character 7 CSS pixels wide and more.
  const [left] = await pagePoint(page, 8, 60);
  const [right] = await pagePoint(page, 16, 60);
  check(await page.evaluate(() => LapidoraPage.view()) === 'text' && right - left >= 7,
        `the Hall of Fame shows a character ${(right - left).toFixed(2)} CSS pixels wide, in the view "${await page.evaluate(() => LapidoraPage.view())}"`);
  check(!listed.includes('W=World') && !await page.locator('#bar-keys button[data-key="W"]').isVisible(),
        'a page without lapidora-server offers the World\'s list');
  await context.close();
}

// Two fingers spread on the board zoom it; brought together again they show it at its own size.
async function checkPinch(page, check) {
  const touch = await page.context().newCDPSession(page);
  const [x, y] = await pagePoint(page, 228, 154);
  const fingers = (apart) => [{ x: x - apart, y, id: 1 }, { x: x + apart, y, id: 2 }];
  const zoom = () => page.evaluate(() => document.querySelector('#board-part canvas:not(#pointer)').style.transform);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
  for (const apart of [30, 50, 70, 90]) await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(apart) });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const zoomed = await zoom();
  check(Number(/scale\(([\d.]+)\)/.exec(zoomed)?.[1]) > 1.5, `two fingers spread on the board do not zoom it: "${zoomed}"`);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(90) });
  for (const apart of [70, 50, 30, 10]) await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(apart) });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(await zoom() === '', `two fingers brought together do not show the board at its own size: "${await zoom()}"`);
  await touch.detach();
  check((await page.evaluate(() => LapidoraPage.screenText())).includes('Stones left: 65'), 'two fingers on the board laid a stone');
}

// With a phone's notch and rounded corners on its side, nothing of the game or its keys lies in
// them.
async function checkNotches(page, check) {
  const cdp = await page.context().newCDPSession(page);
  const insets = { top: 0, left: 47, right: 47, bottom: 21 };
  await resize(page, 844, 390);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.waitForFunction(() => getComputedStyle(document.body).paddingLeft === '47px', null, { timeout: 5000 })
    .catch(() => check(false, 'the page is not padded by the safe-area insets'));
  const under = await page.evaluate((insets) => {
    const found = [];
    for (const element of document.querySelectorAll('button, input:not([type=file]), .file-button, canvas')) {
      const box = element.getBoundingClientRect();
      if (!element.offsetParent || !box.width || !box.height || element.id === 'pointer') continue;
      if (box.left < insets.left - 0.5 || box.top < insets.top - 0.5 || box.right > innerWidth - insets.right + 0.5
          || box.bottom > innerHeight - insets.bottom + 0.5) {
        found.push(`${element.id || element.textContent} at ${Math.round(box.left)},${Math.round(box.top)}-${Math.round(box.right)},${Math.round(box.bottom)}`);
      }
    }
    return found;
  }, insets);
  check(under.length === 0, `on a phone with a notch, under its insets: ${under.join(', ')}`);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 0, right: 0, bottom: 0 } });
  await cdp.detach();
  await resize(page, 390, 844);
}
