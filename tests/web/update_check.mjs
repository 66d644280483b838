// A new version of the site: every tab of the old one offers it, the tab of the first visit too
// (which no worker serves); one tab takes it, and "Use it" in the others then loads the new
// version; the old version's cache goes. The site is a copy in WORK whose style is changed as a
// new build would change it.
import { createHash } from 'node:crypto';
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite } from './browser.mjs';

const newStyle = (page) => page.evaluate(() => fetch('lapidora.css').then((response) => response.text()))
  .then((text) => text.includes('the next version'));

export async function checkUpdate(browser, site, work, check) {
  const copy = join(work, 'site-versions');
  rmSync(copy, { recursive: true, force: true });
  cpSync(site, copy, { recursive: true });
  const server = await serveSite(copy);
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  const context = await browser.newContext();
  // The first visit, then two tabs served by its worker.
  const firstVisit = await context.newPage();
  await firstVisit.goto(address);
  await firstVisit.evaluate(() => navigator.serviceWorker.ready);
  const [first] = await firstVisit.evaluate(() => caches.keys());
  const tabs = [await context.newPage(), await context.newPage()];
  for (const tab of tabs) {
    await tab.goto(address);
    await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  }

  const style = join(copy, 'lapidora.css');
  writeFileSync(style, `${readFileSync(style, 'utf8')}\n/* the next version */\n`);
  const hash = createHash('sha256').update(readFileSync(style)).digest('hex');
  const worker = join(copy, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/'lapidora.css': '[0-9a-f]+'/, `'lapidora.css': '${hash}'`)
    .replace(/const VERSION = '[0-9a-f]+'/, "const VERSION = 'next'"));
  // A tab shown again looks for a new version.
  await tabs[0].evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  for (const [name, tab] of [['a tab', tabs[0]], ['another tab', tabs[1]]]) {
    await tab.locator('#update').waitFor({ state: 'visible', timeout: 20000 })
      .catch(() => check(false, `a new version of the site is not offered in ${name}`));
  }
  await Promise.all([tabs[0].waitForEvent('load', { timeout: 20000 }), tabs[0].click('#update-now')]);
  await tabs[0].waitForFunction(() => navigator.serviceWorker.controller !== null);
  check(await newStyle(tabs[0]), 'the new version is not served after the update');
  // The other tab's offer still works: it loads the version the first took.
  await Promise.all([tabs[1].waitForEvent('load', { timeout: 20000 }), tabs[1].click('#update-now')])
    .catch(() => check(false, '"Use it" does nothing in a tab once another tab took the new version'));
  check(await newStyle(tabs[1]), 'the second tab does not load the new version');
  // The tab of the first visit is offered it too, and loads it.
  await firstVisit.locator('#update').waitFor({ state: 'visible', timeout: 20000 })
    .catch(() => check(false, 'the tab of the first visit is not offered the new version'));
  await Promise.all([firstVisit.waitForEvent('load', { timeout: 20000 }), firstVisit.click('#update-now')]).catch(() => {});
  check(await firstVisit.evaluate(() => navigator.serviceWorker.controller !== null) && await newStyle(firstVisit),
        'the tab of the first visit does not load the new version');
  await tabs[0].waitForFunction(() => caches.keys().then((names) => names.join() === 'lapidora-next'), null, { timeout: 10000 })
    .catch(async () => check(false, `the caches after an update: ${await tabs[0].evaluate(() => caches.keys())}, before: ${first}`));
  await context.close();
  server.close();
}
