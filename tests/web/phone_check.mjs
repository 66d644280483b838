// A phone (touch only, no mouse, no keys but its own keyboard): from the intro to game 183 by
// taps, the Game number typed into the text field the prompt opens, a stone laid by a tap and
// taken back by a long press and laid again by the bar's "+", the game saved by the bar's key
// "4=Save" and a typed name, ended by tapping the label "10=End" with a typed name, the Hall of
// Fame seen; the touch bar shows on this phone only, with keys of 44 CSS pixels and more, the
// digits while the menu waits and the function keys named as the screen's labels in a game; the
// phone turned every way in the menu and in the game; the pointer's arrow only while a mouse is
// used.
import { checkPhoneSizes } from './layout_check.mjs';
import { holdAt, pagePoint, play, waitForText } from './player.mjs';

const pointerShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('pointer')).visibility === 'visible');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function typeInField(page, prompt, text, check) {
  await page.locator('#typed').waitFor({ state: 'visible', timeout: 10000 });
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

export async function checkPhone(browser, address, watched, check) {
  const context = await browser.newContext(phone);
  const page = watched(await context.newPage(), 'phone');
  await page.goto(address);
  check(await page.locator('#touch-bar').isVisible(), 'the phone shows no touch bar');
  check(await page.locator('header .with-touch').isVisible(), 'the header does not say what to do on a touch screen');
  const small = await page.evaluate(() => Array.from(document.querySelectorAll('#touch-bar button'))
    .filter((button) => button.offsetParent !== null)
    .map((button) => button.getBoundingClientRect())
    .filter((box) => box.width < 44 || box.height < 44).length);
  check(small === 0, `${small} keys of the touch bar are smaller than 44 CSS pixels`);

  await play(page, ['wait 10', 'tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"']);
  check(await page.locator('#digits').isVisible(), 'the touch bar shows no digits while the menu waits');
  check(!await page.locator('#show-function-keys').isVisible(), 'the touch bar offers function keys in the menu');
  const menu = await checkPhoneSizes(page, 'the menu', check);
  // The menu shows the pointer: to a mouse, not to a finger.
  check(!await pointerShown(page), 'a finger is shown the pointer in the menu');
  await page.mouse.move(...await pagePoint(page, 40, 40));
  await page.mouse.move(...await pagePoint(page, 50, 50), { steps: 2 });
  await page.waitForFunction(() => getComputedStyle(document.getElementById('pointer')).visibility === 'visible',
                             null, { timeout: 5000 }).catch(() => check(false, 'a mouse on a phone is not shown the pointer'));
  await play(page, ['tap 476 91', 'wait-for 15 60 "Game Number:"']);
  // The typed line's cursor blinks after the prompt, at row 15, column 72.
  await page.waitForFunction(() => getComputedStyle(document.getElementById('text-cursor')).visibility === 'visible',
                             null, { timeout: 5000 }).catch(() => check(false, 'the typed line shows no cursor'));
  const [cursor, stage] = [await page.locator('#text-cursor').boundingBox(), await page.locator('#screen').boundingBox()];
  check(Math.abs(cursor.x - (stage.x + 71 * 8 * stage.width / 640)) < 1 && Math.abs(cursor.y + cursor.height - (stage.y + 15 * 14 * stage.height / 350)) < 1,
        `the typed line's cursor is at ${cursor.x}, ${cursor.y}`);
  await typeInField(page, 'Game Number:', '183', check);
  await waitForText(page, 8, 60, 'Stones left: 65');
  check(!await page.locator('#digits').isVisible(), 'the touch bar shows the digits in a game');
  await checkPhoneSizes(page, 'a game', check, menu);
  // Stone 33 on (7, 4) by a tap, taken back by a long press; the finger puts the mouse's pointer away.
  await play(page, ['tap 281 168', 'wait-for 8 60 "Stones left: 64"']);
  check(!await pointerShown(page), 'a finger is shown the pointer over the stone it laid');
  await holdAt(page, 281, 168, 1000);
  await waitForText(page, 8, 60, 'Stones left: 65');
  // The bar's "+" lays it again.
  await page.locator('#touch-bar button[data-key="+"]').tap();
  await waitForText(page, 8, 60, 'Stones left: 64');
  // The function keys: named as the screen's last row names them, instead of the usual keys;
  // "Back" puts them away, and a function key pressed is that key and puts them away too.
  const functionKeys = page.locator('#function-keys');
  const showFunctionKeys = page.locator('#show-function-keys');
  await showFunctionKeys.tap();
  const [names, labels] = [await functionKeys.locator('button[data-key]').allTextContents(),
                           (await page.evaluate(() => LapidoraPage.screenText())).split('\n')[24].match(/\S+/g)];
  check(JSON.stringify(names) === JSON.stringify(labels) && names[3] === '4=Save',
        `the function keys are named ${JSON.stringify(names)} for the labels ${JSON.stringify(labels)}`);
  check(!await page.locator('#usual-keys').isVisible(), 'the usual keys stay beside the function keys');
  await checkPhoneSizes(page, 'a game with its function keys', check, menu);
  await functionKeys.locator('button', { hasText: 'Back' }).tap();
  check(!await functionKeys.isVisible() && await showFunctionKeys.isVisible(), '"Back" does not put the function keys away');
  await showFunctionKeys.tap();
  await functionKeys.locator('button', { hasText: '4=Save' }).tap();
  await waitForText(page, 23, 1, 'Game Save.');
  check(!await functionKeys.isVisible(), 'the function keys stay after one was pressed');
  await typeInField(page, 'Game Save.', 'phone', check);
  await page.waitForFunction(() => FS.analyzePath('/lapidora/phone.lpd').exists, null, { timeout: 10000 })
    .catch(() => check(false, 'the game saved on the phone is not there'));
  // The game ended by tapping "10=End", the score saved under a typed name, the Hall of Fame seen.
  await play(page, ['tap 596 340', 'wait-for 23 1 "Score Save."']);
  await typeInField(page, 'Score Save.', 'thumb', check);
  await play(page, ['wait-for 24 1 " Your score is ranked No."', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"',
                    'tap 476 161', 'wait-for 1 25 " The best 20 scores "']);
  check((await page.evaluate(() => LapidoraPage.screenText())).includes('THUMB'), 'the phone\'s score is not in the Hall of Fame');
  await context.close();
}
