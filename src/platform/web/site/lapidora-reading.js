// Text a phone held upright can read without zoom: each character at least 7 CSS pixels wide.
// The whole picture across such a phone gives a character under 5, so the screens made of text
// are shown in pieces of the picture, each pixel for pixel the picture at one scale: a text row
// is cut in two at a blank near its middle (at its 40th column where there is none), and the two
// pieces are shown one under the other, so a row reads on as a line of text wraps; in the menu
// the panel of choices is shown beside the board as large as it needs. Nothing here touches the
// page.
import { PARTS, SCREEN } from './lapidora-constants.js';
import { PIXEL_HEIGHT, READABLE_WIDTH, partsLayout, showsParts } from './lapidora-layout.js';

// The message rows below the board and the panel.
export const MESSAGE_ROWS = [23, 25];
// The share of the width the menu's panel takes.
const MENU_PANEL_SHARE = 0.45;
// A row is cut at a blank from this column to the middle, so no piece is wider than this many
// columns; all pieces are shown at the scale that fits the widest across the screen.
const HALF_COLUMNS = SCREEN.columns / 2;
const EARLIEST_CUT = 30;
const PIECE_COLUMNS = SCREEN.columns - EARLIEST_CUT;

// The two pieces of a text row (1-based) as its text reads: the columns before the cut, and
// those after the blank at the cut.
export function rowPieces(row, text) {
  let cut = HALF_COLUMNS;
  if (text.slice(HALF_COLUMNS).trim() !== '') {
    for (let column = HALF_COLUMNS; column >= EARLIEST_CUT; column -= 1) {
      if (text[column] === ' ') {
        cut = column;
        break;
      }
    }
  }
  const after = text[cut] === ' ' ? cut + 1 : cut;
  const y = (row - 1) * SCREEN.cellHeight;
  return [
    { x: 0, y, width: cut * SCREEN.cellWidth, height: SCREEN.cellHeight },
    { x: after * SCREEN.cellWidth, y, width: (SCREEN.columns - after) * SCREEN.cellWidth, height: SCREEN.cellHeight },
  ];
}

// Whether the screen is a list or a text to read: the Hall of Fame (this browser's or the World's)
// or the help viewer, by what its rows read.
export function isTextScreen(rows) {
  return (rows[0] || '').includes('best 20 scores') || (rows[SCREEN.rows - 1] || '').startsWith('ENTER/PgDn=Next');
}

// Whether the text screens are shown in pieces: a touch screen held upright, too narrow for the
// whole picture's text.
export function readsInPieces({ touch, width, height }) {
  return touch && height > width && width * SCREEN.cellWidth / SCREEN.width < READABLE_WIDTH;
}

// How the picture is shown: 'parts' (a game on the board: the board as wide as the screen, the
// panel and the keys below it, the message rows in pieces), 'menu' (the board laid out but no
// game played, as in the menu: the board and the panel side by side, the message rows in pieces),
// 'text' (every row in pieces) or 'whole' (the picture at 4:3). `rows`: the screen's text.
export function pictureView({ touch, width, height, boardLayout, playing, rows }) {
  if (showsParts({ touch, width, height, boardLayout, playing })) return 'parts';
  const narrow = readsInPieces({ touch, width, height });
  if (narrow && boardLayout) return 'menu';
  if (narrow && !boardLayout && isTextScreen(rows)) return 'text';
  return 'whole';
}

// A row's pieces `width` CSS pixels wide: their scale and the height of each.
const pieceScale = (width) => width / (PIECE_COLUMNS * SCREEN.cellWidth);
const pieceHeight = (width) => SCREEN.cellHeight * pieceScale(width) * PIXEL_HEIGHT;

// Boxes ({ left, top, width, height }, CSS pixels) for each piece of a view in a room `width`
// wide, the keys taking `keysHeight`, for a screen whose text is `rows`: { pieces, keys, height },
// each piece { slot, part, box }, its slot 'board', 'panel' or the number of a row's piece (two
// for each row, from 0). The keys of a text screen are kept at the foot of the screen by the page
// (`keys` is null); their height is left free below the text.
export function viewLayout(view, width, height, keysHeight, rows) {
  const scale = pieceScale(width);
  const stack = (first, last, top) => {
    const pieces = [];
    for (let row = first; row <= last; row += 1) {
      rowPieces(row, rows[row - 1] || '').forEach((part, i) => {
        const at = top + pieces.length * pieceHeight(width);
        pieces.push({ slot: (row - 1) * 2 + i, part, box: { left: 0, top: at, width: part.width * scale, height: pieceHeight(width) } });
      });
    }
    return pieces;
  };
  const messagesHeight = (MESSAGE_ROWS[1] - MESSAGE_ROWS[0] + 1) * 2 * pieceHeight(width);
  if (view === 'parts') {
    const boxes = partsLayout(width, height, keysHeight, messagesHeight);
    return {
      pieces: [{ slot: 'board', part: PARTS.board, box: boxes.board }, { slot: 'panel', part: PARTS.panel, box: boxes.panel },
               ...stack(...MESSAGE_ROWS, boxes.messages.top)],
      keys: boxes.keys,
      height: boxes.height,
    };
  }
  if (view === 'menu') {
    // The panel takes a share of the width its text needs on a phone 358 pixels wide and more; the
    // board is beside it.
    const panelWidth = width * MENU_PANEL_SHARE;
    const shown = (part, boxWidth) => boxWidth * part.height * PIXEL_HEIGHT / part.width;
    const board = { left: 0, top: 0, width: width - panelWidth, height: shown(PARTS.board, width - panelWidth) };
    const panel = { left: width - panelWidth, top: 0, width: panelWidth, height: shown(PARTS.panel, panelWidth) };
    const messagesTop = Math.max(board.height, panel.height);
    return {
      pieces: [{ slot: 'board', part: PARTS.board, box: board }, { slot: 'panel', part: PARTS.panel, box: panel },
               ...stack(...MESSAGE_ROWS, messagesTop)],
      keys: { left: 0, top: messagesTop + messagesHeight, width, height: keysHeight },
      height: messagesTop + messagesHeight + keysHeight,
    };
  }
  const pieces = stack(1, SCREEN.rows, 0);
  return { pieces, keys: null, height: SCREEN.rows * 2 * pieceHeight(width) + keysHeight };
}
