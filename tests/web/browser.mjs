// What the browser test and the web figures share: the site served as a static host serves it,
// and Debian's Chromium started as this machine allows (no sandbox as root, no background
// connections to a network it does not have).
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the folder on 127.0.0.1; resolves to the server, whose address() gives the port. Each
// file served is told to `served` (its name and bytes), if given.
export function serveSite(site, served = () => {}) {
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/+/, '') || 'index.html';
    try {
      const body = readFileSync(join(site, name.replace(/\.\./g, '')));
      response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream' });
      response.end(body);
      served(name, body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function launchChromium(...extraArguments) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...extraArguments],
  });
}
