// The game in words beside the picture, for players who hear the page through a screen reader:
// the screen's text as lines (the menu, the prompts, the Hall of Fame, the help viewer, the end of
// a game), at a game's turn the board as a grid of 8 rows and 12 squares with the cursor's square
// active and selected, moved by the same arrows, and the stone to lay. A polite log says what each
// move did, what the message rows say in a game, the menu and each question as they come, and
// Alt+S reads out the status of a game (elsewhere the screen). Everything here comes from the
// program: the screen's text cells and the words it makes of the game. Nothing of it is seen: the
// picture stays as it is.
import { PROMPT } from './lapidora-constants.js';
import { messageWords, questionWords, screenLines, sentences, statusWords } from './lapidora-mirror-text.js';

const ROWS = 8;
const COLUMNS = 12;
// The log keeps the latest words said, no more.
const SAID_KEPT = 4;
// Prompts whose asking is said as soon as the screen shows it.
const SAID_PROMPTS = [PROMPT.line, PROMPT.character, PROMPT.yesNo, PROMPT.resetOrMenu, PROMPT.menuChoice];
const GAME_KEYS = 'The arrow keys move over the board, ENTER lays the stone, % passes it, minus takes back the last '
  + 'move, ? shows a hint, H the quick help, F10 ends the game. Alt+S reads the stone to lay, the score and the time.';
const OTHER_KEYS = 'Alt+S reads the screen.';

function element(tag, attributes = {}, text = '') {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  made.textContent = text;
  return made;
}

// `host`: where the words go; `pictures`: the canvases that take the game's keys, the whole
// picture first; `screenRows`: the screen's 25 text rows now.
export function createMirror({ host, pictures, screenRows }) {
  const picture = pictures[0];
  const mirror = element('section', { id: 'mirror', 'aria-label': 'The game in words' });
  const lines = element('div', { id: 'mirror-screen' });
  const stone = element('p', { id: 'mirror-stone', hidden: '' });
  const board = element('div', { id: 'mirror-board', role: 'grid', 'aria-label': 'The board', 'aria-rowcount': ROWS,
                                 'aria-colcount': COLUMNS, hidden: '' });
  const keys = element('p', { id: 'mirror-keys' }, OTHER_KEYS);
  const said = element('div', { id: 'mirror-said', role: 'log', 'aria-live': 'polite' });
  const squares = [];
  for (let row = 0; row < ROWS; row += 1) {
    const line = element('div', { role: 'row', 'aria-label': `Row ${row + 1}` });
    for (let column = 0; column < COLUMNS; column += 1) {
      const square = element('div', { id: `square-${row + 1}-${column + 1}`, role: 'gridcell' });
      squares.push(square);
      line.append(square);
    }
    board.append(line);
  }
  mirror.append(lines, stone, board, keys, said);
  host.append(mirror);
  picture.setAttribute('role', 'application');
  picture.setAttribute('aria-describedby', 'mirror-keys');

  // Alt+S reads out, where keys reach the game; the game never sees Alt with a letter.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (!pictures.includes(target) && target !== document.body && target !== document.documentElement) return;
    if (!event.altKey || event.ctrlKey || event.metaKey || event.key.toLowerCase() !== 's') return;
    readOut();
    event.preventDefault();
  });

  let prompt = PROMPT.none;
  let shownLines = [];
  let cursor = -1;
  let stoneWords = '';
  let toSay = null;
  let shownMessages = '';

  // Said in the log, the latest few kept: the same words twice are said twice.
  function say(words) {
    said.append(element('p', {}, words));
    while (said.childElementCount > SAID_KEPT) said.firstElementChild.remove();
  }

  function showActive() {
    const inTurn = prompt === PROMPT.turn;
    squares.forEach((square, index) => {
      if (index === cursor && inTurn) square.setAttribute('aria-selected', 'true');
      else square.removeAttribute('aria-selected');
    });
    if (inTurn && cursor >= 0) picture.setAttribute('aria-activedescendant', squares[cursor].id);
    else if (inTurn) picture.setAttribute('aria-activedescendant', stone.id);
    else picture.removeAttribute('aria-activedescendant');
  }

  // In a game the stone to lay and the panel's status, elsewhere the screen.
  function readOut() {
    say(prompt === PROMPT.turn ? statusWords(screenRows(), stoneWords) : sentences(screenLines(screenRows())));
  }

  // The screen's lines, read once a frame at most after the picture changed.
  let reading = false;
  function screenChanged() {
    if (reading) return;
    reading = true;
    requestAnimationFrame(() => {
      reading = false;
      const rows = screenRows();
      const now = screenLines(rows);
      if (now.join('\n') !== shownLines.join('\n')) {
        shownLines = now;
        lines.replaceChildren(...now.map((line) => element('p', {}, line)));
      }
      // In a game what the message rows say is said as it comes (no legal move, a pause, a save).
      const messages = prompt === PROMPT.turn ? messageWords(rows) : '';
      if (messages !== shownMessages) {
        shownMessages = messages;
        if (messages) say(messages);
      }
      if (toSay) {
        const words = toSay.kind === PROMPT.menuChoice ? sentences(now) : questionWords(rows, toSay.text);
        toSay = null;
        if (words) say(words);
      }
    });
  }

  return {
    screenChanged,
    // The prompt the program waits at (a PROMPT): a game's turn shows the board; a question or the
    // menu is said once the screen shows it.
    prompt: (kind, text) => {
      prompt = kind;
      const inTurn = kind === PROMPT.turn;
      board.hidden = !inTurn;
      stone.hidden = !inTurn;
      keys.textContent = inTurn ? GAME_KEYS : OTHER_KEYS;
      // The parts of the picture a phone shows apart say nothing the words do not say in a game.
      for (const part of pictures.slice(1)) {
        if (inTurn) part.setAttribute('aria-hidden', 'true');
        else part.removeAttribute('aria-hidden');
      }
      showActive();
      if (SAID_PROMPTS.includes(kind)) {
        toSay = { kind, text };
        screenChanged();
      }
    },
    // The game at a turn's wait: each square's words, the cursor's square (-1 off the board) and the
    // stone to lay.
    gameInWords: (words, at, toLay) => {
      words.forEach((text, index) => {
        if (squares[index] && squares[index].textContent !== text) squares[index].textContent = text;
      });
      cursor = at;
      stoneWords = toLay;
      stone.textContent = toLay ? `Stone to lay: ${toLay}` : 'No stone to lay';
      stone.hidden = prompt !== PROMPT.turn;
      showActive();
    },
    announce: say,
  };
}
