// Where the picture goes on a phone held upright while a game is played: the board as wide as
// the screen, then the side panel with the touch bar's keys beside it, then the message rows as
// wide as the screen, each part pixel for pixel a part of the 640 x 350 picture, shown at 4:3 as
// the whole picture is. Nothing here touches the page.
import { PARTS, SCREEN } from './lapidora-constants.js';

// A picture pixel is this much taller than wide at 4:3.
export const PIXEL_HEIGHT = (SCREEN.width * 3 / 4) / SCREEN.height;
// The narrowest a character of the picture's text is shown on a phone, in CSS pixels.
export const READABLE_WIDTH = 7;

// The largest share of the width the side panel takes; the keys have the rest.
const PANEL_WIDTH_SHARE = 0.45;

// Whether the parts are shown apart: a touch screen held upright and narrower than the picture at
// its own size, while a game is played on the board laid out.
export function showsParts({ touch, width, height, boardLayout, playing }) {
  return touch && playing && boardLayout && height > width && width < SCREEN.width;
}

// The boxes of the parts and the keys in a room of the given size (CSS pixels, from its top
// left), the keys taking at least the height they need: { board, panel, keys, messages, height },
// each { left, top, width, height }; the height is what they take, which is more than the room on
// a screen too low for them (the page scrolls). The message rows take their part's height at the
// room's width unless given another.
export function partsLayout(width, height, keysHeight = 0,
                            messagesHeight = PARTS.messages.height * (width / PARTS.messages.width) * PIXEL_HEIGHT) {
  const scale = width / PARTS.board.width;
  const board = { left: 0, top: 0, width, height: PARTS.board.height * scale * PIXEL_HEIGHT };
  // The panel as tall as the room below the board leaves, and not narrower than its text needs to
  // be read (the page scrolls then) nor wider than its share.
  const panelRatio = PARTS.panel.width / (PARTS.panel.height * PIXEL_HEIGHT);
  const room = height - board.height - messagesHeight;
  // A pixel to spare: the page lays boxes out in fractions of a pixel.
  const readable = Math.ceil(PARTS.panel.width * READABLE_WIDTH / SCREEN.cellWidth) + 1;
  const panelWidth = Math.min(width * PANEL_WIDTH_SHARE, Math.max(readable, room * panelRatio));
  const panelHeight = panelWidth / panelRatio;
  const panel = { left: 0, top: board.height, width: panelWidth, height: panelHeight };
  const keys = { left: panelWidth, top: board.height, width: width - panelWidth, height: Math.max(panelHeight, room, keysHeight) };
  const messages = { left: 0, top: board.height + keys.height, width, height: messagesHeight };
  return { board, panel, keys, messages, height: messages.top + messagesHeight };
}

// The picture's pixel at a point of a part shown in a box: { x, y }, within the part.
export function pictureAt(part, box, clientX, clientY) {
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));
  return {
    x: clamp(Math.floor(part.x + (clientX - box.left) * part.width / box.width), part.x, part.x + part.width - 1),
    y: clamp(Math.floor(part.y + (clientY - box.top) * part.height / box.height), part.y, part.y + part.height - 1),
  };
}

// The part that shows a picture pixel, of the parts given, or null.
export function partOf(parts, x, y) {
  return parts.find((part) => x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height) || null;
}
