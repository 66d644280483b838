// The parts of the picture on a phone held upright: the board as wide as the screen with squares
// a finger can hit, the panel with the keys beside it, the message rows below, each part mapped
// back to the picture's pixels.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { PARTS, SCREEN, SQUARE_SIZE } = await import(`${page}/lapidora-constants.js`);
const { PIXEL_HEIGHT, partOf, partsLayout, pictureAt, showsParts } = await import(`${page}/lapidora-layout.js`);

test('the parts are shown apart on a phone held upright while a game is played on the board, and only there', () => {
  const phone = { touch: true, width: 390, height: 844, boardLayout: true, playing: true };
  assert.ok(showsParts(phone));
  for (const change of [{ touch: false }, { boardLayout: false }, { playing: false }, { width: 844, height: 390 },
                        { width: 768, height: 1024 }]) {
    assert.ok(!showsParts({ ...phone, ...change }), JSON.stringify(change));
  }
});

test('at 390 x 844 a board square is 32 pixels wide and more, and the parts fill the room without overlapping', () => {
  for (const [width, height] of [[390, 844], [360, 800], [320, 568]]) {
    const boxes = partsLayout(width, height);
    const square = SQUARE_SIZE * boxes.board.width / PARTS.board.width;
    if (width === 390) assert.ok(square >= 32, `a square is ${square} wide`);
    assert.equal(boxes.board.width, width);
    assert.ok(Math.abs(boxes.board.height / boxes.board.width - PARTS.board.height * PIXEL_HEIGHT / PARTS.board.width) < 1e-9);
    assert.ok(Math.abs(boxes.panel.height / boxes.panel.width - PARTS.panel.height * PIXEL_HEIGHT / PARTS.panel.width) < 1e-9);
    assert.equal(boxes.panel.top, boxes.board.height);
    assert.equal(boxes.keys.left, boxes.panel.width);
    assert.ok(boxes.keys.width >= width / 2);
    assert.equal(boxes.messages.top, boxes.keys.top + boxes.keys.height);
    assert.ok(boxes.messages.top >= boxes.panel.top + boxes.panel.height);
    assert.ok(Math.abs(boxes.height - Math.max(height, boxes.height)) < 1e-9, `${width}x${height} takes ${boxes.height}`);
  }
  assert.ok(Math.abs(partsLayout(390, 844).height - 844) < 1e-9);
  // Keys that need more height than the room leaves push the message rows down.
  const tall = partsLayout(390, 844, 600);
  assert.equal(tall.keys.height, 600);
  assert.equal(tall.messages.top, tall.keys.top + 600);
});

test('a point of a part is the picture pixel it shows, and each pixel has one part', () => {
  const box = { left: 10, top: 100, width: 390, height: 361 };
  assert.deepEqual(pictureAt(PARTS.board, box, 10, 100), { x: 0, y: 0 });
  assert.deepEqual(pictureAt(PARTS.board, box, 399.9, 460.9), { x: PARTS.board.width - 1, y: PARTS.board.height - 1 });
  assert.deepEqual(pictureAt(PARTS.messages, box, 0, 0), { x: 0, y: PARTS.messages.y });
  const parts = [PARTS.board, PARTS.panel, PARTS.messages];
  for (let y = 0; y < SCREEN.height; y += 7) {
    for (let x = 0; x < SCREEN.width; x += 5) assert.ok(partOf(parts, x, y), `${x}, ${y}`);
  }
  assert.equal(partOf(parts, PARTS.panel.x, 0), PARTS.panel);
  assert.equal(partOf(parts, 0, PARTS.messages.y), PARTS.messages);
});
