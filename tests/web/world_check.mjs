// The page served by lapidora-server (SQLite in a temporary folder, on a loopback port) and the
// World's Hall of Fame it shares with the native program: a timed game of the day paused when the
// page is hidden; its score not sent until "Share this score" is pressed, then ranked with the
// par of the day; the World's list in the page shows it ranked with a score the native program
// sent, and the native program's World list shows the page's; on a phone the menu's "Today" and
// the lists' "World" and "This browser" are big keys of the touch bar. On the static host the
// page shows no World at all (web_test's pages).
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { tapKey } from './phone_check.mjs';
import { play, screenText, waitForText } from './player.mjs';

const start = ['wait 10', 'key SPACE', 'click 300 200', 'wait-for 1 60 " ** Lapidora **"'];
const nativeStart = ['wait 10', 'key SPACE', 'key x', 'wait-for 1 60 " ** Lapidora **"'];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// lapidora-server on a free loopback port: resolves to { url, stop }.
function startServer(binary, folder, site) {
  const server = spawn(binary, ['--db', join(folder, 'hall.db'), '--listen', '127.0.0.1:0', '--site', site, '--rate-limit', '0',
                                '--par-nodes', '2000', '--date', '2027-01-01'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: server.stdout });
    lines.once('line', (line) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
      if (!found) {
        reject(new Error(`lapidora-server did not start: ${line}`));
        return;
      }
      resolve({ url: `http://127.0.0.1:${found[1]}`, stop: () => server.kill('SIGTERM') });
    });
    server.once('exit', (status) => reject(new Error(`lapidora-server ended with status ${status}`)));
    server.once('error', (error) => reject(new Error(`lapidora-server did not start: ${error.message}`)));
  });
}

async function answer(url, path) {
  return (await fetch(url + path)).json();
}

// The headless program on a play folder of its own, its script ended by its screen's text.
function native(lapidora, data, folder, url, lines) {
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  for (const name of readdirSync(data)) cpSync(join(data, name), join(folder, name));
  writeFileSync(join(folder, 'run.script'), `${['final-text final.txt', ...lines].join('\n')}\n`);
  const run = spawnSync(lapidora, ['--headless', '--no-mouse', '--date', '01-01-2027', '--server', url, '--script', 'run.script'],
                        { cwd: folder, encoding: 'utf8', timeout: 120000 });
  const screen = readFileSync(join(folder, 'final.txt'), 'utf8');
  if (run.status !== 0) throw new Error(`the native program ended with status ${run.status}: ${run.stderr}\n${screen}`);
  return screen.split('\n');
}

// The rows of a World list that show a name: its rank as listed.
function rankOf(rows, name) {
  const row = rows.find((line) => new RegExp(`^\\s*\\d+\\s*:${name}\\s`).test(line));
  return row ? Number(/^\s*(\d+)/.exec(row)[1]) : null;
}

export async function checkWorld(browser, { site, lapidora, server: serverBinary, data, work }, watched, check) {
  const folder = join(work, 'world');
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  const server = await startServer(serverBinary, folder, site);
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  try {
    // The par of the day, which the server works out in the background.
    let today = await answer(server.url, '/api/today');
    for (let tries = 0; today.par === null && tries < 300; tries += 1) {
      await new Promise((resolve) => setTimeout(resolve, 200));
      today = await answer(server.url, '/api/today');
    }
    check(today.par !== null, 'the server did not work out the par of the day');

    // A score sent by the native program.
    native(lapidora, data, join(folder, 'sent'), server.url, [
      ...nativeStart, 'key 3', 'type 183', 'key ENTER', 'wait-for 8 60 "Stones left: 65"', 'key F10', 'wait-for 23 1 "Score Save."',
      'type nat', 'key ENTER', 'wait-for 23 1 "Shared Hall of Fame: No. 1 for Game 183"',
    ]);

    const page = watched(await context.newPage(), 'world');
    await page.goto(`${server.url}/index.html?clock=12:00:00&date=01-01-2027`);
    await play(page, [...start, 'key 4', 'wait-for 15 60 "Minutes:"', 'key ENTER', 'wait-for 1 60 " ** Lapidora **"',
                      'key T', 'wait-for 8 60 "Stones left: 65"']);
    // The page sent to the background pauses the timed game, which says so when it is seen again.
    const show = (state) => page.evaluate((state) => {
      Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await show('hidden');
    await show('visible');
    const paused = await waitForText(page, 24, 4, ' Paused while the page was hidden.  Press SPACE to continue game', 10)
      .then(() => true, (error) => check(false, `a hidden page did not pause the timed game: ${error.message}`));
    await play(page, [...(paused ? ['key SPACE', 'wait-for 24 4 "          "'] : []), 'key F10', 'wait-for 23 1 "Score Save."', 'type web', 'key ENTER', 'wait-for 24 50 "  Press SPACE to continue"']);

    // Nothing goes before the player shares; then the score is ranked with the par of the day.
    const shareButton = page.locator('#share-score');
    const offered = await shareButton.waitFor({ state: 'visible', timeout: 10000 })
      .then(() => true, () => check(false, 'no "Share this score" after a game went into the Hall of Fame'));
    const before = await answer(server.url, `/api/hall?game=${today.game}`);
    check(before.entries.length === 0, `a score was shared before the player chose to: ${JSON.stringify(before.entries)}`);
    if (offered) await shareButton.click();
    await waitForText(page, 23, 1, `Shared Hall of Fame: No. 1 for Game ${today.game}, the game of the day: par ${today.par}`, 15)
      .catch((error) => check(false, `the shared game of the day was not ranked with its par: ${error.message}`));
    check(await page.locator('#stop-sharing').isVisible(), 'sharing on shows no way to turn it off');
    const after = await answer(server.url, `/api/hall?game=${today.game}`);
    check(after.entries.map((entry) => entry.name).join() === 'WEB', `the server holds ${JSON.stringify(after.entries)}`);

    // Both scores in the page's World list, ranked as the server ranks them; L goes back.
    const hall = (await answer(server.url, '/api/hall')).entries;
    await play(page, ['key SPACE', 'wait-for 1 60 " ** Lapidora **"', 'key 8', 'wait-for 24 2 "W=World"', 'key W',
                      'wait-for 1 21 " The World\'s best 20 scores "', 'wait-for 24 2 "L=This browser"']);
    await page.waitForFunction(() => /WEB/.test(LapidoraPage.screenText()) && /NAT/.test(LapidoraPage.screenText()), null,
                               { timeout: 10000 }).catch(() => {});
    const listed = await screenText(page);
    for (const name of ['WEB', 'NAT']) {
      const rank = hall.find((entry) => entry.name === name)?.rank;
      check(rank !== undefined && rankOf(listed, name) === rank,
            `the page's World list ranks ${name} ${rankOf(listed, name)}, the server ${rank}: ${listed.slice(0, 6).join(' | ')}`);
    }
    await play(page, ['key L', 'wait-for 1 25 " The best 20 scores "', 'key SPACE', 'wait-for 1 60 " ** Lapidora **"']);
    check(!(await page.locator('#share').isHidden()) && await page.locator('#stop-sharing').isVisible(),
          'between games the page shows no way to stop sharing');

    // The page's score in the native program's World list.
    const world = native(lapidora, data, join(folder, 'read'), server.url, [
      ...nativeStart, 'key 8', 'wait-for 24 2 "W=World"', 'key W',
      'wait-for 1 21 " The World\'s best 20 scores "', 'wait 2',
    ]);
    const webRank = hall.find((entry) => entry.name === 'WEB')?.rank;
    check(rankOf(world, 'WEB') === webRank, `the native World list ranks WEB ${rankOf(world, 'WEB')}, the server ${webRank}`);
    await page.close();

    // On a phone: the menu's game of the day and the lists' keys are keys of the touch bar.
    const phoneContext = await browser.newContext(phone);
    try {
      const tapped = watched(await phoneContext.newPage(), 'world phone');
      await tapped.goto(`${server.url}/index.html?clock=12:00:00&date=01-01-2027`);
      await play(tapped, ['wait 10', 'tap 300 200', 'tap 300 200', 'wait-for 1 60 " ** Lapidora **"']);
      check(await tapped.locator('#touch-bar button', { hasText: 'Today' }).isVisible(), 'the phone\'s menu has no "Today" key');
      await tapKey(tapped, '8', check);
      await tapKey(tapped, 'World', check);
      await waitForText(tapped, 1, 21, ' The World\'s best 20 scores ');
      await tapped.waitForFunction(() => /WEB/.test(LapidoraPage.screenText()), null, { timeout: 10000 })
        .catch(() => check(false, 'the phone\'s World list does not show the shared score'));
      await tapKey(tapped, 'This browser', check);
      await waitForText(tapped, 1, 25, ' The best 20 scores ');
    } finally {
      await phoneContext.close();
    }
  } finally {
    await context.close();
    server.stop();
  }
}
