// Figures of the web page in Debian's Chromium: the time from navigation to the first drawn
// frame, the CPU of the page's renderer process at rest in the menu (10 s), arrow key to
// picture in a game, and how long the demo takes from "D" until the menu is back.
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

// Arrow key to picture: game 183, the cursor frame moved between squares (1, 3) and (2, 3); each
// press is stamped when the page gets the key and answered at the first animation frame whose
// canvas shows the frame's corner on the new square.
await page.keyboard.press('3');
await page.waitForTimeout(800);
await page.keyboard.type('183');
await page.keyboard.press('Enter');
await page.waitForTimeout(2500);
await page.keyboard.press('ArrowLeft');
await page.waitForTimeout(1000);
await page.evaluate(() => {
  window.keyStamp = 0;
  document.addEventListener('keydown', () => { window.keyStamp = performance.now(); }, { capture: true });
});
const latencies = [];
for (let press = 0; press < 40; press += 1) {
  const right = press % 2 === 0;
  const [x, y] = right ? [88, 115] : [50, 115];
  const answered = page.evaluate(({ x, y }) => new Promise((resolve) => {
    const context = document.getElementById('screen').getContext('2d');
    const look = () => {
      const [r, g, b] = context.getImageData(x, y, 1, 1).data;
      if (window.keyStamp && r === 255 && g === 255 && b === 255) resolve(performance.now() - window.keyStamp);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }), { x, y });
  await page.evaluate(() => { window.keyStamp = 0; });
  await page.keyboard.press(right ? 'ArrowRight' : 'ArrowLeft');
  latencies.push(await answered);
  await page.waitForTimeout(150 + Math.random() * 200);
}
latencies.sort((a, b) => a - b);
console.log(`page key to picture: median ${latencies[20].toFixed(1)} ms, 95th percentile `
            + `${latencies[Math.floor(latencies.length * 0.95)].toFixed(1)} ms (40 arrow keys)`);
await page.keyboard.press('F10');
await page.waitForTimeout(4000);
await page.keyboard.press('Enter');
await page.waitForTimeout(1500);
await page.keyboard.press('Space');
await page.waitForTimeout(3000);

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
