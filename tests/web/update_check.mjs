// A new version of the site: a page of the old one offers it, takes it when asked, and the old
// version's cache goes. The site is a copy in WORK whose style is changed as a new build would.
import { createHash } from 'node:crypto';
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite } from './browser.mjs';

export async function checkUpdate(browser, site, work, check) {
  const copy = join(work, 'site-versions');
  rmSync(copy, { recursive: true, force: true });
  cpSync(site, copy, { recursive: true });
  const server = await serveSite(copy);
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const [first] = await page.evaluate(() => caches.keys());

  const style = join(copy, 'lapidora.css');
  writeFileSync(style, `${readFileSync(style, 'utf8')}\n/* the next version */\n`);
  const hash = createHash('sha256').update(readFileSync(style)).digest('hex');
  const worker = join(copy, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/'lapidora.css': '[0-9a-f]+'/, `'lapidora.css': '${hash}'`)
    .replace(/const VERSION = '[0-9a-f]+'/, "const VERSION = 'next'"));
  await page.reload();
  await page.locator('#update').waitFor({ state: 'visible', timeout: 20000 })
    .catch(() => check(false, 'a new version of the site is not offered'));
  await Promise.all([page.waitForEvent('load', { timeout: 20000 }), page.click('#update-now')]);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.waitForFunction(() => caches.keys().then((names) => names.join() === 'lapidora-next'), null, { timeout: 10000 })
    .catch(async () => check(false, `the caches after an update: ${await page.evaluate(() => caches.keys())}, before: ${first}`));
  check((await page.evaluate(() => fetch('lapidora.css').then((response) => response.text()))).includes('the next version'),
        'the new version is not served after the update');
  await context.close();
  server.close();
}
