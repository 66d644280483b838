// The headless program's screenshots of the scenes the page plays, and the page's canvas compared
// with them pixel for pixel.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// The scenes run by the headless program in a play directory of its own (WORK/headless).
export function headlessScreens(lapidora, data, work, { start, twoStones, save, listing, load }) {
  const dir = join(work, 'headless');
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  for (const name of readdirSync(data)) copyFileSync(join(data, name), join(dir, name));
  const run = (name, lines) => {
    writeFileSync(join(dir, `${name}.script`), `${lines.join('\n')}\n`);
    execFileSync(lapidora, ['--headless', '--script', `${name}.script`], { cwd: dir, stdio: 'inherit' });
  };
  run('first', [...start, ...twoStones, 'screenshot two-stones.png', ...save]);
  run('second', [...start, ...listing, 'screenshot listing.png', ...load, 'screenshot loaded.png']);
  const png = (name) => readFileSync(join(dir, name)).toString('base64');
  return { twoStones: png('two-stones.png'), listing: png('listing.png'), loaded: png('loaded.png') };
}

// In the page: the pixels of the canvas against a PNG, within a region of the screen.
async function differences(page, pngBase64, region) {
  return page.evaluate(async ({ png, region }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const reference = new OffscreenCanvas(640, 350).getContext('2d');
    reference.drawImage(image, 0, 0);
    const want = reference.getImageData(region.x, region.y, region.width, region.height).data;
    const got = document.getElementById('screen').getContext('2d')
      .getImageData(region.x, region.y, region.width, region.height).data;
    let count = 0;
    let first = null;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        if (first === null) first = { x: region.x + (i / 4) % region.width, y: region.y + Math.floor(i / 4 / region.width) };
        count += 1;
      }
    }
    return { count, first };
  }, { png: pngBase64, region });
}

// Waits until the canvas shows the scene, or gives up after the time and notes the difference
// (with a screenshot of the page in WORK).
export async function waitForScene(page, name, pngBase64, region = { x: 0, y: 0, width: 640, height: 350 }, failures, work) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const found = await differences(page, pngBase64, region);
    if (found.count === 0) return;
    if (Date.now() > deadline) {
      failures.push(`${name}: ${found.count} pixels differ from the headless screenshot, the first at ${found.first.x}, ${found.first.y}`);
      await page.screenshot({ path: join(work, `${name}.png`) });
      return;
    }
    await page.waitForTimeout(200);
  }
}
