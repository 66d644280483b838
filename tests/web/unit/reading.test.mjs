// The text screens on a phone held upright: rows cut in two at a blank near the middle, every
// piece at one scale with characters 7 CSS pixels wide and more, and the room the whole picture
// keeps for the menu the same as the menu takes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { PARTS, SCREEN } = await import(`${page}/lapidora-constants.js`);
const { READABLE_WIDTH } = await import(`${page}/lapidora-layout.js`);
const { MESSAGE_ROWS, pictureView, rowPieces, viewLayout } = await import(`${page}/lapidora-reading.js`);

const row = (text) => text.padEnd(SCREEN.columns, ' ');
const columns = (part) => [part.x / SCREEN.cellWidth, part.width / SCREEN.cellWidth];

test('a row is cut at the last blank up to its middle, and the blank there is left out', () => {
  const cases = [
    // Text within the first 40 columns is not cut in a word.
    ['L A P I D O R A  -  the help text', [[0, 40], [41, 39]]],
    // "Lapidora is a puzzle for one player. There are ...": cut before "There".
    ['Lapidora is a puzzle for one player. There are 72 stones and a board of 12 x 8', [[0, 36], [37, 43]]],
    // A blank at column 41 is the cut itself.
    ['S=Save Setup  L=Load Setup  D=Start Demo  K=Keyboard', [[0, 40], [41, 39]]],
    // No blank from column 31 to 41: cut at the middle.
    [`${'x'.repeat(50)} y`, [[0, 40], [40, 40]]],
  ];
  for (const [text, wanted] of cases) assert.deepEqual(rowPieces(3, row(text)).map(columns), wanted, text);
  assert.deepEqual(rowPieces(3, row('')).map((part) => part.y), [28, 28]);
});

test('every piece of a view is the picture at one scale, its characters at least 7 pixels wide on phones', () => {
  const rows = Array.from({ length: SCREEN.rows }, (_, i) => row(`Row ${i + 1} ${'word '.repeat(15)}`));
  for (const width of [360, 390, 412]) {
    for (const view of ['parts', 'menu', 'text']) {
      const { pieces } = viewLayout(view, width, 823, 100, rows);
      const rowPiecesShown = pieces.filter(({ slot }) => typeof slot === 'number');
      const scales = rowPiecesShown.map(({ part, box }) => box.width / part.width);
      assert.ok(scales.every((scale) => Math.abs(scale - scales[0]) < 1e-9), `${view} at ${width}: scales ${scales}`);
      assert.ok(scales[0] * SCREEN.cellWidth >= READABLE_WIDTH, `${view} at ${width}: a character is ${scales[0] * SCREEN.cellWidth}`);
      assert.ok(rowPiecesShown.every(({ box }) => box.left >= 0 && box.left + box.width <= width + 1e-9));
      // The pieces follow each other down the page, a row's left piece first.
      rowPiecesShown.forEach(({ slot, box }, i) => {
        if (i) assert.ok(Math.abs(box.top - rowPiecesShown[i - 1].box.top - box.height) < 1e-9);
        assert.equal(slot, rowPiecesShown[0].slot + i);
      });
      if (view === 'text') assert.equal(rowPiecesShown.length, SCREEN.rows * 2);
      else assert.equal(rowPiecesShown[0].slot, (MESSAGE_ROWS[0] - 1) * 2);
      if (view !== 'text') {
        const panel = pieces.find(({ slot }) => slot === 'panel').box;
        assert.ok(panel.width / PARTS.panel.width * SCREEN.cellWidth >= READABLE_WIDTH - 1e-9, `the ${view}'s panel at ${width}`);
      }
    }
  }
});

test('the whole picture keeps the room the menu takes', () => {
  const style = readFileSync(new URL('../../../src/platform/web/site/lapidora.css', import.meta.url), 'utf8');
  const ratio = Number(/#stage-room \{ aspect-ratio: 1 \/ ([\d.]+); \}/.exec(style)[1]);
  for (const width of [360, 390, 412]) {
    const { keys } = viewLayout('menu', width, 844, 0, []);
    assert.ok(Math.abs(keys.top / width - ratio) < 1e-5, `at ${width} the menu's keys are at ${keys.top}`);
  }
});

test('pieces on a phone held upright, for the menu, a game and the text screens', () => {
  const phone = { touch: true, width: 390, height: 844, boardLayout: true, playing: false, rows: [] };
  const help = Array.from({ length: 25 }, (_, i) => (i === 24 ? 'ENTER/PgDn=Next PgUp=Previous' : ''));
  const hall = ['                        The best 20 scores '];
  const cases = [
    [{}, 'menu'],
    [{ playing: true }, 'parts'],
    [{ boardLayout: false, rows: help }, 'text'],
    [{ boardLayout: false, rows: hall }, 'text'],
    [{ boardLayout: false, rows: ['Press SPACEBAR to continue'] }, 'whole'],
    [{ touch: false }, 'whole'],
    [{ width: 844, height: 390 }, 'whole'],
    [{ width: 600, height: 960 }, 'whole'],
    [{ boardLayout: false, rows: hall, width: 600, height: 960 }, 'whole'],
  ];
  for (const [change, wanted] of cases) assert.equal(pictureView({ ...phone, ...change }), wanted, JSON.stringify(change));
});
