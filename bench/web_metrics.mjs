// Figures of the web page in Debian's Chromium: what the first visit transfers (gzip, the
// service worker's own fetches included), the time from navigation to the first drawn frame, the
// CPU of the page's renderer process at rest in the menu and while the pointer moves over the
// board (10 s each, beside a bare page that only moves a box with the mouse), arrow key to
// picture in a game, and how long the demo takes from "D" until the menu is back.
// node bench/web_metrics.mjs [SITE_DIR]   (needs tests/web's node_modules: cd tests/web && npm ci)
import { resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, serveSite } from '../tests/web/browser.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const transfers = [];
const server = await serveSite(site, (name, body) => transfers.push([name, gzipSync(body, { level: 9 }).length]));
const browser = await launchChromium();
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
await page.waitForFunction(() => LapidoraPage.firstFrame() !== null);
console.log(`first frame: ${(await page.evaluate(() => LapidoraPage.firstFrame())).toFixed(0)} ms after the navigation began`);

// The first visit: the page, and what the service worker keeps for the next ones.
await page.evaluate(() => navigator.serviceWorker.ready);
await page.waitForTimeout(2000);
const total = transfers.reduce((sum, [, bytes]) => sum + bytes, 0);
console.log(`first visit: ${(total / 1024).toFixed(1)} KB gzip in ${transfers.length} transfers `
            + `(${transfers.map(([name, bytes]) => `${name} ${(bytes / 1024).toFixed(1)}`).join(', ')})`);

await page.waitForTimeout(8500);
await page.keyboard.press('Space');
await page.waitForTimeout(1500);
await page.keyboard.press('x');
await page.waitForTimeout(3000);

const cdp = await browser.newBrowserCDPSession();
const rendererSeconds = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
  .filter((process) => process.type === 'renderer').reduce((sum, process) => sum + process.cpuTime, 0);
let before = await rendererSeconds();
await page.waitForTimeout(10000);
console.log(`menu at rest: ${((await rendererSeconds() - before) * 10).toFixed(1)} % of a core (renderer, 10 s)`);

// The pointer moved over the board about 60 times a second, and the same moves over a bare page
// whose only content is a box that follows the mouse: what any page pays for a moving pointer.
async function movingCpu(target, box) {
  const before = await rendererSeconds();
  const started = Date.now();
  for (let step = 0; Date.now() - started < 10000; step += 1) {
    const along = (step % 120) / 120;
    await target.mouse.move(box.x + box.width * (0.1 + 0.5 * along), box.y + box.height * (0.2 + 0.4 * along));
    await target.waitForTimeout(16);
  }
  return (await rendererSeconds() - before) / ((Date.now() - started) / 1000) * 100;
}
const gameMoving = await movingCpu(page, await page.locator('#screen').boundingBox());
const bare = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await bare.setContent(`<body style="margin:0"><div id="room" style="position:absolute;left:107px;top:43px;width:1066px;
  height:700px;overflow:hidden"><div id="box" style="width:17px;height:27px;background:#fff;will-change:transform"></div></div>
  <script>room.onpointermove = (e) => { box.style.transform = \`translate(\${e.clientX - 107}px, \${e.clientY - 43}px)\`; };</script>`);
const bareMoving = await movingCpu(bare, await bare.locator('#room').boundingBox());
await bare.close();
console.log(`pointer moving: ${gameMoving.toFixed(1)} % of a core (renderer, 10 s); a bare page with a box that `
            + `follows the mouse: ${bareMoving.toFixed(1)} %`);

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
const demoStarted = Date.now();
await page.waitForTimeout(5000);
while ((await panel()) !== menu) await page.waitForTimeout(100);
console.log(`demo: ${((Date.now() - demoStarted) / 1000).toFixed(1)} s from "D" until the menu is back`);
await browser.close();
server.close();
