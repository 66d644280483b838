// The CRT look in the page: off until its key switches it on, then a layer over the picture at its
// device pixels that follows every change of the picture, each screen line a lit band and a darker
// gap with the glow added, as the window draws it; remembered in this browser.

// The layer's pixels against the picture's, in one turn of the page (the picture cannot change
// meanwhile): wherever a screen pixel's neighbours as far as the glow reaches share its colour,
// every layer row of its line holds that colour times the row's scanline shade, plus the glow
// (the colour dimmed to 80/256).
async function layerAgainstPicture(page) {
  return page.evaluate(async () => {
    const { scanlineShades } = await import('./lapidora-crt.js');
    const screen = document.getElementById('screen');
    const layer = document.getElementById('crt');
    const { width, height } = layer;
    const box = screen.getBoundingClientRect();
    if (width !== Math.round(box.width * devicePixelRatio) || height !== Math.round(box.height * devicePixelRatio)) {
      return { wrong: [`the layer is ${width} x ${height} over a picture of ${box.width} x ${box.height}`] };
    }
    const picture = screen.getContext('2d').getImageData(0, 0, 640, 350).data;
    const shown = layer.getContext('2d', { willReadFrequently: true }).getImageData(0, 0, width, height).data;
    const shades = scanlineShades(height, 350);
    const reach = 5;
    const at = (x, y) => (y * 640 + x) * 4;
    const uniform = (x, y) => {
      for (let v = y - reach; v <= y + reach; v += 1) {
        for (let u = x - reach; u <= x + reach; u += 1) {
          for (let c = 0; c < 3; c += 1) if (picture[at(u, v) + c] !== picture[at(x, y) + c]) return false;
        }
      }
      return true;
    };
    const wrong = [];
    let samples = 0;
    let coloured = 0;
    const shadesSeen = new Set();
    for (let y = reach; y < 350 - reach; y += 3) {
      for (let x = reach; x < 640 - reach; x += 5) {
        if (!uniform(x, y)) continue;
        samples += 1;
        if (picture[at(x, y)] || picture[at(x, y) + 1] || picture[at(x, y) + 2]) coloured += 1;
        const column = Math.floor((x + 0.5) * width / 640);
        for (let row = Math.round(y * height / 350); row < Math.round((y + 1) * height / 350); row += 1) {
          shadesSeen.add(shades[row]);
          for (let c = 0; c < 3; c += 1) {
            const colour = picture[at(x, y) + c];
            const want = Math.min(255, colour * shades[row] / 255 + colour * 80 / 256);
            const got = shown[(row * width + column) * 4 + c];
            if (Math.abs(got - want) > 3 && wrong.length < 3) wrong.push(`${x},${y} row ${row}: ${got} for ${Math.round(want)}`);
          }
        }
      }
    }
    return { wrong, samples, coloured, shades: [...shadesSeen].sort((a, b) => a - b) };
  });
}

// `lit`: how many of the places compared must be of a colour (the quick-help page has only text).
async function followsThePicture(page, when, check, lit = 20) {
  const { wrong, samples, coloured, shades } = await layerAgainstPicture(page);
  check(wrong.length === 0, `the CRT look ${when}: ${wrong.join('; ')}`);
  check(samples > 1000 && coloured >= lit, `the CRT look ${when}: only ${samples} places to compare, ${coloured} lit`);
  check(shades?.includes(120) && shades?.includes(255), `the CRT look ${when}: no lit band and dark gap (${shades})`);
}

// In a game with stones laid: switched on, the layer shows the board; the quick-help page and the
// way back change the whole picture under it. Left on for what follows (clicks and keys go through).
export async function checkCrtLook(page, play, check) {
  const layer = page.locator('#crt');
  const key = page.locator('#crt-look');
  check(!await layer.isVisible() && await key.getAttribute('aria-pressed') === 'false', 'the CRT look is on by default');
  await key.click();
  await layer.waitFor({ state: 'visible', timeout: 5000 });
  check(await key.getAttribute('aria-pressed') === 'true', 'the CRT look\'s key does not show it on');
  check(await page.evaluate(() => document.activeElement === document.getElementById('screen')),
        'the CRT look\'s key kept the keys from the game');
  await page.waitForTimeout(300);
  await followsThePicture(page, 'over the board', check);
  await play(page, ['key H', 'wait 1']);
  await followsThePicture(page, 'over the quick-help page', check, 0);
  await play(page, ['key SPACE', 'wait-for 8 60 "Stones left: 63"', 'wait 1']);
  await followsThePicture(page, 'back on the board', check);
}

// After a reload the look is still on; switched off, the layer goes.
export async function checkCrtRemembered(page, check) {
  const layer = page.locator('#crt');
  check(await layer.isVisible(), 'the CRT look was not remembered');
  await followsThePicture(page, 'after a reload', check);
  await page.locator('#crt-look').click();
  await layer.waitFor({ state: 'hidden', timeout: 5000 }).catch(() => check(false, 'the CRT look does not go when switched off'));
}
