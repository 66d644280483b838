// The CRT look over the game's picture, as the desktop window draws it: a canvas above the
// picture, at the screen's own device pixels, showing the picture multiplied by its 350 scanlines
// (each a lit band with a dark gap below it) and the phosphor's glow added to it (the picture
// blurred and dimmed). Off, the canvas is hidden and nothing is drawn; on, only the part of it
// where the picture changed is drawn again. The player's choice is remembered.
import { CRT, SCREEN } from './lapidora-constants.js';

const REMEMBERED = 'lapidora-crt';
// How far the glow reaches, in screen pixels: the blur goes about three times its spread.
const GLOW_SPREAD = Math.sqrt(2 * CRT.glowReach) / 2;
const GLOW_REACH = Math.ceil(3 * GLOW_SPREAD);

// How bright each of `height` rows is left by the scanlines of `lines` screen lines (255: as it
// is): each line takes the rows nearest its share of the height, the upper half of them lit, the
// lower half in the gap, a row across both in between; too few rows to tell the lines apart all
// take the mean.
export function scanlineShades(height, lines) {
  const shades = new Uint8Array(Math.max(0, height));
  if (height <= 0 || lines <= 0) return shades;
  const shadeOf = (gapShare) => Math.min(255, Math.round(256 - gapShare * (256 - CRT.gapShade)));
  if (height < CRT.fewestRowsPerLine * lines) return shades.fill(shadeOf(1 - CRT.gapStart));
  const rowOf = (line) => Math.round(line * height / lines);
  for (let line = 0; line < lines; line += 1) {
    const first = rowOf(line);
    const rows = rowOf(line + 1) - first;
    for (let i = 0; i < rows; i += 1) {
      const gap = Math.max(0, (i + 1) / rows - Math.max(i / rows, CRT.gapStart));
      shades[first + i] = shadeOf(gap * rows);
    }
  }
  return shades;
}

// The rectangle of screen pixels grown by `by` on every side, within the screen.
function grown({ x, y, width, height }, by) {
  const left = Math.max(0, x - by);
  const top = Math.max(0, y - by);
  return { x: left, y: top, width: Math.min(SCREEN.width, x + width + by) - left,
           height: Math.min(SCREEN.height, y + height + by) - top };
}

// The layer `canvas` over the picture `picture` (a canvas of the screen's size); `key` switches it
// (its aria-pressed tells), `memory` keeps the choice (getItem, setItem).
export function createCrtLayer({ canvas, picture, key, memory }) {
  const context = canvas.getContext('2d');
  const scanlines = document.createElement('canvas');
  const glows = 'filter' in context;
  let on = memory.getItem(REMEMBERED) === 'on';

  // Draws the part of the layer the screen pixels of `part` reach.
  function draw(part) {
    const { width, height } = canvas;
    if (!on || !width || !height) return;
    const across = width / SCREEN.width;
    const down = height / SCREEN.height;
    const inner = grown(part, GLOW_REACH);
    const left = Math.floor(inner.x * across);
    const top = Math.floor(inner.y * down);
    context.save();
    context.beginPath();
    context.rect(left, top, Math.ceil((inner.x + inner.width) * across) - left, Math.ceil((inner.y + inner.height) * down) - top);
    context.clip();
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, SCREEN.width, SCREEN.height, 0, 0, width, height);
    context.globalCompositeOperation = 'multiply';
    context.drawImage(scanlines, 0, 0, 1, height, 0, 0, width, height);
    if (glows) {
      // The glow of the part from the picture around it alone, so the blur works on that much.
      const around = grown(inner, GLOW_REACH);
      context.globalCompositeOperation = 'lighter';
      context.globalAlpha = CRT.glowStrength / 256;
      context.filter = `blur(${GLOW_SPREAD * across}px)`;
      context.imageSmoothingEnabled = true;
      context.drawImage(picture, around.x, around.y, around.width, around.height,
                        around.x * across, around.y * down, around.width * across, around.height * down);
    }
    context.restore();
  }

  // The layer as large as the picture is shown, in device pixels, drawn whole.
  function fit(width, height) {
    if (!width || !height) return;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      scanlines.width = 1;
      scanlines.height = height;
      const shades = scanlineShades(height, SCREEN.height);
      const rows = new ImageData(1, height);
      shades.forEach((shade, y) => rows.data.set([shade, shade, shade, 255], 4 * y));
      scanlines.getContext('2d').putImageData(rows, 0, 0);
    }
    draw({ x: 0, y: 0, width: SCREEN.width, height: SCREEN.height });
  }
  const sizing = new ResizeObserver(([entry]) => {
    const box = entry.devicePixelContentBoxSize?.[0];
    if (box) fit(box.inlineSize, box.blockSize);
    else fit(Math.round(entry.contentRect.width * devicePixelRatio), Math.round(entry.contentRect.height * devicePixelRatio));
  });

  function show() {
    canvas.classList.toggle('hidden', !on);
    key.setAttribute('aria-pressed', String(on));
    if (on) sizing.observe(canvas, { box: 'device-pixel-content-box' });
    else sizing.disconnect();
  }
  key.addEventListener('click', () => {
    on = !on;
    memory.setItem(REMEMBERED, on ? 'on' : 'off');
    show();
  });
  show();

  return {
    // The picture changed in this rectangle of screen pixels.
    pictureChanged: (x, y, width, height) => draw({ x, y, width, height }),
  };
}
