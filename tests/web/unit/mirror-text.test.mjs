// The screen's text as a screen reader hears it: its rows as lines, the status of a game read out,
// and what a question asks.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { questionWords, screenLines, statusWords } = await import(`${page}/lapidora-mirror-text.js`);

// A screen of 25 rows of 80 columns with texts at (row, column), 1-based.
function screen(texts) {
  const rows = Array.from({ length: 25 }, () => ' '.repeat(80));
  for (const [row, column, text] of texts) {
    rows[row - 1] = rows[row - 1].slice(0, column - 1) + text + rows[row - 1].slice(column - 1 + text.length);
  }
  return rows;
}

test('each row gives its texts apart, without frames or blank lines', () => {
  const rows = screen([[1, 1, '╔══════╗'], [2, 1, '║ HALL ║'], [3, 1, '╚══════╝'],
                       [10, 5, '1. Random game'], [10, 60, 'Up arrow:Board'], [12, 5, 'Sounds:ON  Mouse:OFF']]);
  assert.deepEqual(screenLines(rows), ['HALL', '1. Random game', 'Up arrow:Board', 'Sounds:ON  Mouse:OFF']);
});

test('a game\'s status is the stone to lay, the panel beside the board and the message rows', () => {
  const rows = screen([[1, 60, 'Time: 12:03'], [5, 60, 'Score= 12'], [6, 60, 'Bonus 1 ='], [8, 60, 'Stones left: 64'],
                       [4, 20, 'not the panel'], [23, 1, 'Game not kept: the disk is full'], [25, 1, '1=Jump  2=Skip']]);
  assert.equal(statusWords(rows, 'white square'),
               'Stone to lay: white square. Time: 12:03. Score= 12. Bonus 1 = Stones left: 64. Game not kept: the disk is full');
  assert.equal(statusWords(screen([]), ''), '');
});

test('a question is the program\'s own prompt, else what the message rows ask', () => {
  const rows = screen([[23, 5, 'Game to Load:'], [24, 61, 'R=Reset M=Menu']]);
  assert.equal(questionWords(rows, 'Game Number: '), 'Game Number:');
  assert.equal(questionWords(rows, ''), 'Game to Load: R=Reset M=Menu');
});
