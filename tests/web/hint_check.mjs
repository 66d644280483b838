// The hint in the page: game 183's first stone hinted and laid where the hint put the cursor, the
// board then as the headless program shows it after the same keys. The search runs in the page's
// two workers, one for each of the solver's shapes; a page that cannot start workers searches
// itself and gives the same hint.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { play } from './player.mjs';
import { waitForScene } from './scenes.mjs';

const lines = [
  'wait 10', 'key SPACE', 'click 300 200', 'wait-for 1 60 " ** Lapidora **"',
  'click 476 91', 'wait-for 15 60 "Game Number:"', 'type 183', 'key ENTER', 'wait-for 8 60 "Stones left: 65"',
  'key ?', 'wait-for 23 1 "Hint: the stone blinks where it scores best."', 'key x', 'key ENTER',
  'wait-for 8 60 "Stones left: 64"', 'wait 2',
];

function headlessHinted(lapidora, data, work) {
  const dir = join(work, 'headless-hint');
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  for (const name of readdirSync(data)) copyFileSync(join(data, name), join(dir, name));
  writeFileSync(join(dir, 'hint.script'), `${[...lines, 'screenshot hinted.png'].join('\n')}\n`);
  execFileSync(lapidora, ['--headless', '--script', 'hint.script'], { cwd: dir, stdio: 'inherit' });
  return readFileSync(join(dir, 'hinted.png')).toString('base64');
}

export async function checkHint(browser, address, { lapidora, data, work }, watched, failures) {
  const hinted = headlessHinted(lapidora, data, work);
  for (const workers of [true, false]) {
    const name = workers ? 'hint in workers' : 'hint without workers';
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = watched(await context.newPage(), name);
    // The hint's workers and their answers are counted; without workers none can be made.
    await page.addInitScript((workers) => {
      window.hintAnswers = 0;
      const Worker = window.Worker;
      window.Worker = class extends Worker {
        constructor(url, ...rest) {
          if (!workers && String(url).includes('hint')) throw new Error('no workers here');
          super(url, ...rest);
          if (String(url).includes('hint')) this.addEventListener('message', () => { window.hintAnswers += 1; });
        }
      };
    }, workers);
    await page.goto(address);
    await play(page, lines);
    await waitForScene(page, name, hinted, undefined, failures, work);
    const answers = await page.evaluate(() => window.hintAnswers);
    if (workers && answers !== 2) failures.push(`${name}: ${answers} answers came from the hint's workers, not 2`);
    await context.close();
  }
}
