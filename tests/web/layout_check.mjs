// The page at the sizes of small screens and phones: no button, link or field lies under the
// picture (whole or in its parts) or off the screen, and the picture stays where it is when the
// sound note goes.
import { resize } from './player.mjs';

const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
// Upright, a phone keeps the menu's room for the picture, so the page may scroll.
const sizes = [
  ['800x600', { viewport: { width: 800, height: 600 } }, false],
  ['1024x768', { viewport: { width: 1024, height: 768 } }, false],
  ['a phone upright', { viewport: { width: 390, height: 844 }, ...phone }, true],
  ['a phone on its side', { viewport: { width: 844, height: 390 }, ...phone }, false],
];

// The controls that are shown but covered, cut off or under the picture; on a page that scrolls,
// only those below the screen are not counted as cut off.
function hiddenControls(scrolls) {
  const canvases = Array.from(document.querySelectorAll('#screen, .part canvas')).filter((canvas) => canvas.offsetParent)
    .map((canvas) => canvas.getBoundingClientRect());
  const found = [];
  for (const control of document.querySelectorAll('button, a, .file-button, input:not([type=file])')) {
    const box = control.getBoundingClientRect();
    if (!control.offsetParent || !box.width || !box.height || getComputedStyle(control).visibility === 'hidden') continue;
    const name = control.getAttribute('aria-label') || control.textContent.trim() || control.id;
    const underCanvas = canvases.some((canvas) => box.left < canvas.right && box.right > canvas.left && box.top < canvas.bottom
                                                  && box.bottom > canvas.top);
    const below = box.bottom > innerHeight + 0.5;
    const cutOff = box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || (below && !scrolls);
    const hit = below || document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    if (underCanvas || cutOff || !hit || (!below && !control.contains(hit))) {
      found.push(`"${name}" at ${Math.round(box.left)},${Math.round(box.top)} ${Math.round(box.width)}x${Math.round(box.height)}`);
    }
  }
  return found;
}

// The keys of the touch bar smaller than a finger or with a label wider than the key.
function smallKeys() {
  return Array.from(document.querySelectorAll('#touch-bar button')).filter((button) => button.offsetParent !== null)
    .filter((button) => {
      const box = button.getBoundingClientRect();
      const style = getComputedStyle(button);
      const room = button.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const text = document.createRange();
      text.selectNodeContents(button);
      return box.width < 44 || box.height < 44 || text.getBoundingClientRect().width > room + 0.5;
    })
    .map((button) => `"${button.textContent}" ${Math.round(button.getBoundingClientRect().width)}x${Math.round(button.getBoundingClientRect().height)}`);
}

// A phone turned every way, at what it shows (the menu with its digits, a game): every control
// on the screen (upright, or below it), the touch bar's keys big enough for a finger and their
// labels inside them; upright the board (in parts, or the board and the menu's panel side by side)
// or the picture is as wide as the screen, on its side the picture is as large as the room beside
// the keys allows. Given where the picture was at each size before, it is there still: it does not
// jump when keys come and go. Resolves to where it is; the phone is upright again after.
const phoneSizes = [
  ['upright', 390, 844, true],
  ['small and upright', 320, 568, true],
  ['on its side', 844, 390, false],
  ['small and on its side', 568, 320, false],
];
export async function checkPhoneSizes(page, shown, check, before = new Map()) {
  const pictures = new Map();
  for (const [name, width, height, scrolls] of phoneSizes) {
    await resize(page, width, height);
    const at = `a phone ${name} (${width}x${height}) in ${shown}`;
    const hidden = await page.evaluate(hiddenControls, scrolls);
    check(hidden.length === 0, `on ${at} controls are hidden: ${hidden.join(', ')}`);
    const small = await page.evaluate(smallKeys);
    check(small.length === 0, `on ${at} keys of the touch bar are too small for a finger or their label: ${small.join(', ')}`);
    const inParts = await page.evaluate(() => LapidoraPage.inParts());
    const box = (part) => page.locator(`#${part}-part canvas:not(#pointer)`).boundingBox();
    let picture = await (inParts ? box('board') : page.locator('#screen').boundingBox());
    if (await page.evaluate(() => LapidoraPage.view()) === 'menu') {
      const panel = await box('panel');
      picture = { ...picture, width: panel.x + panel.width - picture.x, height: Math.max(picture.height, panel.height) };
    }
    const room = inParts ? { width, height } : await page.locator('#stage-room').boundingBox();
    check(width < height ? Math.abs(picture.width - width) < 0.5
                         : Math.abs(picture.width - room.width) < 1 || Math.abs(picture.height - room.height) < 1,
          `on ${at} the ${inParts ? 'board' : 'picture'} is ${Math.round(picture.width)}x${Math.round(picture.height)} in a room of ${Math.round(room.width)}x${Math.round(room.height)}`);
    check(!before.has(name) || JSON.stringify(before.get(name)) === JSON.stringify(picture),
          `on ${at} the picture moved: ${JSON.stringify(before.get(name))} ${JSON.stringify(picture)}`);
    pictures.set(name, picture);
  }
  await resize(page, phoneSizes[0][1], phoneSizes[0][2]);
  return pictures;
}

export async function checkLayouts(browser, address, check) {
  for (const [name, options, scrolls] of sizes) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => LapidoraPage.firstFrame() !== null, null, { timeout: 20000 });
    const hidden = await page.evaluate(hiddenControls, scrolls);
    check(hidden.length === 0, `at ${name} controls are hidden: ${hidden.join(', ')}`);
    const before = await page.locator('#screen').boundingBox();
    check(before.width >= Math.min(options.viewport.width, options.viewport.height * 4 / 3) * 0.6,
          `at ${name} the picture is only ${Math.round(before.width)} pixels wide`);
    await page.locator('#screen').focus();
    await page.keyboard.press('x');
    await page.locator('#sound-note.gone').waitFor({ state: 'attached', timeout: 10000 })
      .catch(() => check(false, `at ${name} the sound note stays after a key`));
    const after = await page.locator('#screen').boundingBox();
    check(JSON.stringify(before) === JSON.stringify(after),
          `at ${name} the picture moved when the sound note went: ${JSON.stringify(before)} ${JSON.stringify(after)}`);
    await context.close();
  }
}
