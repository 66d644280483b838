// The page at the sizes of small screens and phones: no button, link or field lies under the
// canvas or off the screen, and the canvas stays where it is when the sound note goes.
const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const sizes = [
  ['800x600', { viewport: { width: 800, height: 600 } }],
  ['1024x768', { viewport: { width: 1024, height: 768 } }],
  ['a phone upright', { viewport: { width: 390, height: 844 }, ...phone }],
  ['a phone on its side', { viewport: { width: 844, height: 390 }, ...phone }],
];

// The controls that are shown but covered, cut off or under the canvas.
function hiddenControls() {
  const canvas = document.getElementById('screen').getBoundingClientRect();
  const found = [];
  for (const control of document.querySelectorAll('button, a, .file-button, input:not([type=file])')) {
    const box = control.getBoundingClientRect();
    if (!control.offsetParent || !box.width || !box.height) continue;
    const name = control.getAttribute('aria-label') || control.textContent.trim() || control.id;
    const underCanvas = box.left < canvas.right && box.right > canvas.left && box.top < canvas.bottom && box.bottom > canvas.top;
    const cutOff = box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5;
    const hit = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    if (underCanvas || cutOff || !hit || !control.contains(hit)) {
      found.push(`"${name}" at ${Math.round(box.left)},${Math.round(box.top)} ${Math.round(box.width)}x${Math.round(box.height)}`);
    }
  }
  return found;
}

export async function checkLayouts(browser, address, check) {
  for (const [name, options] of sizes) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => LapidoraPage.firstFrame() !== null, null, { timeout: 20000 });
    const hidden = await page.evaluate(hiddenControls);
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
