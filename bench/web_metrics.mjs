// Figures of the web page in Debian's Chromium: the time from navigation to the first drawn
// frame, the CPU of the page's renderer process at rest in the menu (10 s), and how long the
// demo takes from "D" until the menu is back.
// node bench/web_metrics.mjs [SITE_DIR]   (needs tests/web's node_modules: cd tests/web && npm ci)
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';

const require = createRequire(resolve('tests/web/package.json'));
const { chromium } = require('playwright-core');
const site = resolve(process.argv[2] || 'build-web/site');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
  try {
    const body = readFileSync(join(site, name.replace(/\.\./g, '')));
    response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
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
