// What the page says of the screen's text to players who hear it: the screen's rows as the lines a
// reader reads (the pieces of a row apart, the frames' lines left out), and the status of a game
// (the panel beside the board and the message rows) read out on request. Nothing here touches the
// page.

// Box drawing and block characters: frames and bars, not words.
const FRAME = /[\u2500-\u259f]/g;
// Blanks wide enough to part two texts on one row (the menu's choices and its colour lines).
const GAP = / {3,}/;
const PANEL_COLUMN = 57;
const PANEL_ROWS = 21;
const MESSAGE_ROWS = [23, 24];

const pieces = (text) => text.replace(FRAME, ' ').split(GAP).map((piece) => piece.trim()).filter(Boolean);

// Texts said one after another: a stop between them, where one does not end in a mark of its own.
export function sentences(texts) {
  return texts.filter(Boolean).map((text, i, all) => (i < all.length - 1 && !/[.:?!=]$/.test(text) ? `${text}.` : text))
    .join(' ');
}

// The screen's text rows as the lines to read, top to bottom.
export function screenLines(rows) {
  return rows.flatMap(pieces);
}

// A game's status: the stone to lay, what the panel beside the board says (the time, the score,
// the Bonus, the stones left, the last match) and the message rows.
export function statusWords(rows, stone) {
  const panel = rows.slice(0, PANEL_ROWS).flatMap((row) => pieces(row.slice(PANEL_COLUMN)));
  return sentences([stone ? `Stone to lay: ${stone}` : '', ...panel, messageWords(rows)]);
}

// What the message rows below the board say.
export function messageWords(rows) {
  return sentences(MESSAGE_ROWS.flatMap((number) => pieces(rows[number - 1] || '')));
}

// What a question asks: the program's own words for a typed line, else the message rows.
export function questionWords(rows, text) {
  const asked = pieces(text || '');
  return asked.length ? sentences(asked) : messageWords(rows);
}
