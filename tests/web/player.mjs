// Playing the page as a player does: real keys, clicks, taps and long presses, and waiting for
// what the screen shows (its text, as the program has it) rather than for fixed times.

// The screen's 25 lines of text.
export async function screenText(page) {
  return (await page.evaluate(() => LapidoraPage.screenText())).split('\n');
}

// Waits until the screen shows the text at row and column (1-based); fails with what it shows.
export async function waitForText(page, row, column, text, seconds = 30) {
  try {
    await page.waitForFunction(({ row, column, text }) => {
      const line = LapidoraPage.screenText().split('\n')[row - 1] || '';
      return line.substr(column - 1, text.length) === text;
    }, { row, column, text }, { timeout: seconds * 1000, polling: 100 });
  } catch {
    const shown = (await screenText(page))[row - 1] || '';
    throw new Error(`waited ${seconds} s for "${text}" at row ${row}, column ${column}; the screen shows "${shown.substr(column - 1, text.length)}"`);
  }
}

// A point of the 640 x 350 screen in the page, wherever the page shows it (whole, or in parts).
export async function pagePoint(page, x, y) {
  return page.evaluate(([x, y]) => LapidoraPage.pagePoint(x, y), [x, y]);
}

// The page at a new size, once it has arranged itself for it.
export async function resize(page, width, height) {
  await page.setViewportSize({ width, height });
  await page.waitForFunction((size) => LapidoraPage.arrangedFor() === size, `${width}x${height}`, { timeout: 5000 });
}

// A finger held on the screen for the time, then lifted.
export async function holdAt(page, x, y, milliseconds) {
  const [pageX, pageY] = await pagePoint(page, x, y);
  const touch = await page.context().newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: pageX, y: pageY }] });
  await page.waitForTimeout(milliseconds);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await touch.detach();
}

const keyNames = { SPACE: 'Space', ENTER: 'Enter', ESC: 'Escape', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', UP: 'ArrowUp',
                   DOWN: 'ArrowDown' };

// Lines of the headless program's scripts (wait, key, type, click, wait-for), and taps, played
// in the page.
export async function play(page, lines) {
  for (const line of lines) {
    const [command, ...rest] = line.split(' ');
    if (command === 'wait') {
      await page.waitForTimeout(Number(rest[0]) * 1000 + 300);
      // A page that started late (a slow machine) is still in the intro's seconds that take no key:
      // the headless program, whose script this is too, would be past them.
      await page.waitForFunction(() => LapidoraPage.takesKeys(), null, { timeout: 30000, polling: 100 });
    } else if (command === 'type') {
      await page.keyboard.type(rest.join(' '), { delay: 40 });
    } else if (command === 'key') {
      for (const name of rest) await page.keyboard.press(keyNames[name] || name);
    } else if (command === 'click' || command === 'tap') {
      const [x, y] = await pagePoint(page, Number(rest[0]), Number(rest[1]));
      if (command === 'tap') await page.touchscreen.tap(x, y);
      else await page.mouse.click(x, y, { button: rest[2] === 'right' ? 'right' : 'left' });
    } else if (command === 'wait-for') {
      const [, row, column, text] = /^wait-for (\d+) (\d+) "(.*)"/.exec(line);
      await waitForText(page, Number(row), Number(column), text);
    }
  }
}
