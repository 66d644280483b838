// Figures of the web page in Debian's Chromium: the time from navigation to the first drawn
// frame, the CPU of the page's renderer process at rest in the menu (10 s), and how long the
// demo takes from "D" until the menu is back.
// node bench/web_metrics.mjs [SITE_DIR]   (needs tests/web's node_modules: cd tests/web && npm ci)
import { resolve } from 'node:path';
import { launchChromium, serveSite } from '../tests/web/browser.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const server = await serveSite(site);
const browser = await launchChromium();
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
await page.waitForFunction(() => LapidoraPage.firstFrame() !== null);
console.log(`first frame: ${(await page.evaluate(() => LapidoraPage.firstFrame())).toFixed(0)} ms after the navigation began`);

await page.waitForTimeout(10500);
await page.keyboard.press('Space');
await page.waitForTimeout(1500);
await page.keyboard.press('x');
await page.waitForTimeout(3000);

const cdp = await browser.newBrowserCDPSession();
const rendererSeconds = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
  .filter((process) => process.type === 'renderer').reduce((sum, process) => sum + process.cpuTime, 0);
const before = await rendererSeconds();
await page.waitForTimeout(10000);
console.log(`menu at rest: ${((await rendererSeconds() - before) * 10).toFixed(1)} % of a core (renderer, 10 s)`);

// The demo: from "D" until the menu's text panel shows again.
const panel = () => page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d')
  .getImageData(472, 0, 168, 196).data).join(''));
const menu = await panel();
await page.keyboard.press('d');
const started = Date.now();
await page.waitForTimeout(5000);
while ((await panel()) !== menu) await page.waitForTimeout(100);
console.log(`demo: ${((Date.now() - started) / 1000).toFixed(1)} s from "D" until the menu is back`);
await browser.close();
server.close();
