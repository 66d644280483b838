// The page's scanlines are the window's: the same rows lit and dark at any height (the window's
// own test holds the same table).
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { scanlineShades } = await import(`${page}/lapidora-crt.js`);

test('each line is a lit band and a dark gap, or the mean where the rows are too few', () => {
  const cases = [[700, [255, 120, 255, 120]], [1050, [255, 188, 120, 255, 188]], [350, [188, 188, 188]], [500, [188, 188]]];
  for (const [height, first] of cases) {
    const shades = scanlineShades(height, 350);
    assert.equal(shades.length, height);
    assert.deepEqual([...shades.slice(0, first.length)], first, `${height} rows`);
  }
});

test('any height keeps the same light, its rows wholly lit and wholly dark somewhere', () => {
  for (const height of [690, 720, 960, 1290]) {
    const shades = [...scanlineShades(height, 350)];
    assert.ok(Math.abs(shades.reduce((sum, shade) => sum + shade, 0) / height - 188) < 1.5, `${height} rows`);
    assert.equal(Math.min(...shades), 120);
    assert.equal(Math.max(...shades), 255);
  }
});
