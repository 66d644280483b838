// Lapidora's page: the canvas, the input, the speaker and the play directory in the browser's
// storage, for the program in lapidora.js (its web machine calls Module.lapidoraPage). A game in
// progress is kept as it is played, and once more when the page is hidden or left, as the
// desktop game keeps it; the site works offline once visited. While a game is played on a phone
// held upright, the board, the panel beside it and the message rows are shown apart, the board as
// wide as the screen. Served by lapidora-server, the page shares the player's scores with the
// World's Hall of Fame once the player chose to. Hidden, it pauses a timed game as a minimised
// window does. The CRT look may lie over the picture (lapidora-crt.js).
import { FILES, INTRO_SECONDS, INPUT, MOVE, PARTS, POINTER, PROMPT, SCREEN } from './lapidora-constants.js';
import { createCrtLayer } from './lapidora-crt.js';
import { createFeedback } from './lapidora-feedback.js';
import { createFiles, joinInWorker } from './lapidora-files.js';
import { createHintSearch } from './lapidora-hint-search.js';
import { createInput } from './lapidora-input.js';
import { partOf } from './lapidora-layout.js';
import { createManners, offerUpdates } from './lapidora-manners.js';
import { createMirror } from './lapidora-mirror.js';
import { pictureView, rowPieces, viewLayout } from './lapidora-reading.js';
import { createShare, originRequest } from './lapidora-share.js';
import { createSpeaker } from './lapidora-speaker.js';
import { createStorage } from './lapidora-storage.js';

const PLAY = '/lapidora';
const TEXTS = ['intro.ans', 'bye.ans', 'help', 'help.ran'];
const WHOLE = { x: 0, y: 0, width: SCREEN.width, height: SCREEN.height };

const play = document.getElementById('play');
const stage = document.getElementById('stage');
const screen = document.getElementById('screen');
const controls = document.getElementById('controls');
const textCursor = document.getElementById('text-cursor');
const pointer = document.getElementById('pointer');
const message = document.getElementById('message');
const messageText = document.getElementById('message-text');
const again = document.getElementById('again');
const soundNote = document.getElementById('sound-note');
const introWait = document.getElementById('intro-wait');
const fileNote = document.getElementById('file-note');
const shareBox = document.getElementById('share');
const shareNote = document.getElementById('share-note');
const shareScore = document.getElementById('share-score');
const stopSharing = document.getElementById('stop-sharing');
const screenContext = screen.getContext('2d');

// The picture whole, and its pieces: the board, the panel, and each text row's two pieces, each a
// canvas of the piece's own size in a box of its own. A row's pieces are cut where its text
// reads, so their parts change with the screen.
screen.picturePart = WHOLE;
const holders = [{ box: stage, canvas: screen, part: WHOLE }];
function showPart(holder, part) {
  Object.assign(holder.canvas, { width: part.width, height: part.height, picturePart: part });
  holder.part = part;
}
function addPiece(box, canvas, part, slot) {
  canvas.tabIndex = -1;
  const holder = { box, canvas, part, context: canvas.getContext('2d'), slot };
  showPart(holder, part);
  holders.push(holder);
}
for (const name of ['board', 'panel']) {
  const box = document.getElementById(`${name}-part`);
  addPiece(box, box.querySelector('canvas'), PARTS[name], name);
}
const rowsBox = document.getElementById('row-pieces');
for (let row = 1; row <= SCREEN.rows; row += 1) {
  rowPieces(row, '').forEach((part, i) => {
    const box = document.createElement('div');
    box.className = 'part';
    const canvas = document.createElement('canvas');
    canvas.setAttribute('aria-hidden', 'true');
    box.append(canvas);
    rowsBox.append(box);
    addPiece(box, canvas, part, (row - 1) * 2 + i);
  });
}
const pieceHolders = holders.slice(1);
const holderOf = (slot) => pieceHolders.find((holder) => holder.slot === slot);

const queue = [];
let wake = null;
let running = false;
let ended = false;
let firstFrame = null;
let storage = null;
let files = null;
let removed = false;
let storedChanged = false;
let boardLayout = false;
let isPlaying = false;
// How the picture is shown (lapidora-reading.js), and the holders that show it in pieces.
let view = 'whole';
let shownHolders = [];
let arrangedFor = '';

function say(text, offerAgain) {
  messageText.textContent = text;
  again.classList.toggle('hidden', !offerAgain);
  message.classList.add('shown');
}

function fail(text) {
  ended = true;
  say(text, false);
}

// What the player should know of the page's files and storage, in the note at its foot.
function tell(text) {
  if (files) files.say(text);
  else fileNote.textContent = text;
}

// The box that shows a picture pixel now: the whole picture, or the part that holds it.
function holderAt(x, y) {
  if (!shownHolders.length) return holders[0];
  const part = partOf(shownHolders.map((holder) => holder.part), x, y);
  return shownHolders.find((holder) => holder.part === part) || shownHolders[0];
}

// An element above the picture, on the rectangle of picture pixels, in the box that shows it.
function placeOver(element, x, y, width, height) {
  const { box, part } = holderAt(x, y);
  if (element.parentElement !== box) box.append(element);
  Object.assign(element.style, {
    left: `${(x - part.x) * 100 / part.width}%`, top: `${(y - part.y) * 100 / part.height}%`,
    width: `${width * 100 / part.width}%`, height: `${height * 100 / part.height}%`,
  });
}

// The pointer, where the program shows it while a mouse is in use (a finger needs no arrow): the
// page moves it with the mouse at once.
let pointerShown = false;
// The typed line's cursor where it was last shown: x, y, width, height.
let cursorAt = null;
let pointerAt = { x: 0, y: 0 };
let mouseInUse = window.matchMedia('(pointer: fine)').matches;
function showPointer() {
  pointer.style.visibility = pointerShown && mouseInUse ? 'visible' : 'hidden';
}
function placePointer(shown, x, y) {
  pointerShown = shown;
  pointerAt = { x, y };
  showPointer();
  const { box, part } = holderAt(x, y);
  if (pointer.parentElement !== box || !pointer.style.width) {
    box.append(pointer);
    pointer.style.width = `${POINTER.width * 100 / part.width}%`;
    pointer.style.height = `${POINTER.height * 100 / part.height}%`;
  }
  // A move only shifts it: a step of its own width is a step of that many pixels.
  pointer.style.transform = `translate(${(x - part.x) * 100 / POINTER.width}%, ${(y - part.y) * 100 / POINTER.height}%)`;
}

// Input for the program; a waiting program is woken at once. A move of the pointer is taken at
// the program's next turn (only where the pointer is then counts): the page has moved it already.
function push(event) {
  if (ended) return;
  if (event.kind !== INPUT.pointerMoved) {
    queue.push(event);
    if (wake) wake();
    return;
  }
  if (queue.length && queue[queue.length - 1].kind === INPUT.pointerMoved) queue[queue.length - 1] = event;
  else queue.push(event);
  if (pointerShown) placePointer(true, event.a, event.b);
}

const manners = createManners();
// The CRT look, switched by its key in the header; the game's keys go on to the picture.
const crtKey = document.getElementById('crt-look');
const crt = createCrtLayer({
  canvas: document.getElementById('crt'),
  picture: screen,
  key: crtKey,
  memory: { getItem: (key) => localStorage.getItem(key), setItem: (key, value) => localStorage.setItem(key, value) },
});
crtKey.addEventListener('click', () => screen.focus({ preventScroll: true }));
const speaker = createSpeaker(() => soundNote.classList.add('gone'));

// Fullscreen holds the game and its touch keys; where the browser lets a page have the Escape
// key in fullscreen, the game gets it (held down, it still leaves fullscreen).
function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
    return;
  }
  if (!play.requestFullscreen) return;
  play.requestFullscreen({ navigationUI: 'hide' }).then(() => {
    if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(() => {});
  }).catch(() => {});
}
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
});
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
again.addEventListener('click', () => window.location.reload());

// The screen's text, 25 lines; for tools and tests also when the first picture came.
function screenText() {
  if (!running) return '';
  const text = Module._lapidoraScreenText();
  try {
    return Module.UTF8ToString(text);
  } finally {
    Module._free(text);
  }
}

const screenRows = () => screenText().split('\n').slice(0, SCREEN.rows);

let touch = false;
// A refused move's reason shows over the board's lowest row for a moment.
const refusal = document.getElementById('refusal');
const REFUSAL_PLACE = [PARTS.board.x, PARTS.board.y + PARTS.board.height - 28, PARTS.board.width, 28];
const feedback = createFeedback({
  key: document.getElementById('stones-at-once'),
  note: refusal,
  memory: { getItem: (key) => localStorage.getItem(key), setItem: (key, value) => localStorage.setItem(key, value) },
  touch: () => touch,
});
const input = createInput({
  pictures: holders.map((holder) => holder.canvas),
  push,
  onFirstInput: () => speaker.start(),
  toggleFullscreen,
  setTouch: (on) => {
    touch = on;
    document.body.classList.toggle('touch', on);
    arrange();
  },
  useMouse: (on) => {
    if (on === mouseInUse) return;
    mouseInUse = on;
    showPointer();
  },
  screenRows,
});

// The game in words beside the picture, for a screen reader.
const mirror = createMirror({ host: play, pictures: holders.map((holder) => holder.canvas), screenRows });

// On a phone held upright the picture is shown in pieces: while a game is played on the board, the
// board, the panel with the keys beside it and the message rows; in the menu, its panel beside the
// board; the text screens row by row (lapidora-reading.js). Otherwise it is whole.
function viewNow(rows) {
  return pictureView({ touch, width: window.innerWidth, height: window.innerHeight, boardLayout, playing: isPlaying, rows });
}
// The pieces a view shows for the screen's rows, and those of them cut elsewhere than their
// holders show now, each with its holder.
function piecesOf(shown, rows) {
  return shown === 'whole' ? [] : viewLayout(shown, 1, 1, 0, rows).pieces;
}
function recutOf(pieces) {
  return pieces.map(({ slot, part }) => [holderOf(slot), part])
    .filter(([holder, part]) => holder.part.x !== part.x || holder.part.width !== part.width);
}
function arrange() {
  arrangedFor = `${window.innerWidth}x${window.innerHeight}`;
  const rows = touch ? screenText().split('\n') : [];
  const next = viewNow(rows);
  // A piece cut elsewhere is drawn again.
  const pieces = piecesOf(next, rows);
  const recut = recutOf(pieces);
  recut.forEach(([holder, part]) => showPart(holder, part));
  if (next !== view || recut.length) {
    view = next;
    document.body.classList.toggle('parts', view !== 'whole');
    document.body.classList.toggle('reading', view === 'text');
    shownHolders = pieces.map(({ slot }) => holderOf(slot));
    pieceHolders.forEach((holder) => holder.box.classList.toggle('shown', shownHolders.includes(holder)));
    input.unzoom();
    // The overlays go where their pixels are shown now.
    pointer.style.width = '';
    placePointer(pointerShown, pointerAt.x, pointerAt.y);
    if (cursorAt) placeOver(textCursor, ...cursorAt);
    shownHolders.forEach(({ context, part }) => context.drawImage(screen, part.x, part.y, part.width, part.height,
                                                                 0, 0, part.width, part.height));
  }
  // The room the page leaves the game, measured without the height the pieces asked for before.
  play.style.minHeight = '';
  rowsBox.style.height = '';
  if (view === 'whole') {
    for (const element of [...pieceHolders.map((holder) => holder.box), controls]) element.removeAttribute('style');
    return;
  }
  const room = play.clientHeight;
  const width = play.clientWidth;
  // The keys have the width the view gives them and take the height they need there.
  const keys = viewLayout(view, width, room, 0, rows).keys;
  controls.removeAttribute('style');
  if (keys) controls.style.width = `${keys.width}px`;
  controls.style.height = 'auto';
  const layout = viewLayout(view, width, room, controls.offsetHeight, rows);
  const place = (element, { left, top, width, height }) => Object.assign(element.style, {
    left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px`,
  });
  layout.pieces.forEach(({ slot, box }) => place(holderOf(slot).box, box));
  if (layout.keys) place(controls, layout.keys);
  // A text screen's rows take their room in the page, and the keys follow them.
  else rowsBox.style.height = `${layout.height - controls.offsetHeight}px`;
  // On a screen too low for them the page scrolls.
  if (layout.height > room + 0.5) play.style.minHeight = `${layout.height}px`;
}
// A screen of text may have come, or a row shown in pieces may be cut elsewhere now: looked at once
// a frame at most, on a touch screen.
let viewLooked = false;
function screenMayChangeView() {
  if (!touch || viewLooked) return;
  viewLooked = true;
  requestAnimationFrame(() => {
    viewLooked = false;
    const rows = screenText().split('\n');
    const next = viewNow(rows);
    if (next !== view || recutOf(piecesOf(next, rows)).length) arrange();
  });
}
const arranging = new ResizeObserver(arrange);
for (const id of ['play', 'touch-bar', 'typing', 'share']) arranging.observe(document.getElementById(id));
window.addEventListener('resize', arrange);

// The game's own readers and rule for the files the player uploads.
function inProgram(bytes, work) {
  const at = Module._malloc(Math.max(1, bytes.length));
  Module.HEAPU8.set(bytes, at);
  try {
    return work(at);
  } finally {
    Module._free(at);
  }
}
const program = {
  FS: () => Module.FS,
  isSavedGame: (bytes) => inProgram(bytes, (at) => Module._lapidoraIsSavedGame(at, bytes.length) === 1),
  isSavedGameName: (name) => {
    const bytes = new TextEncoder().encode(`${name}\0`);
    return inProgram(bytes, (at) => Module._lapidoraIsSavedGameName(at) === 1);
  },
};

// Draws a part of the 640 x 350 picture, and the parts shown apart that it touches.
function putPart(rgba, x, y, width, height) {
  const part = new Uint8ClampedArray(width * height * 4);
  for (let row = 0; row < height; row += 1) {
    const from = ((y + row) * SCREEN.width + x) * 4;
    part.set(rgba.subarray(from, from + width * 4), row * width * 4);
  }
  screenContext.putImageData(new ImageData(part, width, height), x, y);
  for (const { context, part: shown } of shownHolders) {
    const left = Math.max(x, shown.x);
    const top = Math.max(y, shown.y);
    const right = Math.min(x + width, shown.x + shown.width);
    const bottom = Math.min(y + height, shown.y + shown.height);
    if (right > left && bottom > top) {
      context.drawImage(screen, left, top, right - left, bottom - top, left - shown.x, top - shown.y, right - left, bottom - top);
    }
  }
}

// The game in progress is kept as it changes; when the page is hidden (it may never come back) or
// left, it is written once more with its time and stored, without waiting for anything. The tab
// that plays it holds its lock while it lives, so no other tab goes on with it.
function keepGame() {
  if (!running || ended) return;
  try {
    Module._lapidoraKeepGame();
  } catch (error) {
    tell(`The game in progress could not be kept: ${error.message}`);
    return;
  }
  storage.store({ now: true });
}
// Hidden, a timed game pauses as it does for F3, and says so when the page is seen again.
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState !== 'hidden') return;
  keepGame();
  if (running) push({ kind: INPUT.hidden });
});
window.addEventListener('pagehide', keepGame);

// While a game is played the screen stays awake, and on a phone the header and the footer step
// aside.
function playing(on) {
  manners.playing(on);
  isPlaying = on;
  document.body.classList.toggle('playing', on);
  showShare();
  arrange();
}

// The World's Hall of Fame: the game's outbox and its log are files of the play folder, stored as
// the others.
const playFile = (name) => {
  const path = `${PLAY}/${name}`;
  return {
    read: () => (Module.FS.analyzePath(path).exists ? Module.FS.readFile(path, { encoding: 'utf8' }) : null),
    write: (text) => {
      if (text === null) Module.FS.unlink(path);
      else Module.FS.writeFile(path, text);
    },
  };
};
const share = createShare({
  request: originRequest,
  outbox: playFile(FILES.outbox),
  outboxLog: playFile(FILES.outboxLog),
  store: () => storage.store(),
  memory: {
    // A browser that keeps nothing for the page refuses even to show its storage.
    getItem: (key) => window.localStorage.getItem(key),
    setItem: (key, value) => window.localStorage.setItem(key, value),
  },
  onChange: () => showShare(),
});
// "Share this score" after a game that went into the Hall of Fame while the player does not share
// yet; while the player shares, between games (and at once when it was turned on), the way to stop.
function showShare() {
  const { connected, sharing, offered, shared } = share.state();
  shareBox.classList.toggle('hidden', !connected || !(offered || shared || (sharing && !isPlaying)));
  shareScore.classList.toggle('hidden', !offered);
  stopSharing.classList.toggle('hidden', !sharing);
  shareNote.textContent = offered ? 'Your score is in this browser\'s Hall of Fame.'
    : 'Your scores go to the World\'s Hall of Fame.';
}
shareScore.addEventListener('click', () => {
  share.shareOffered();
  screen.focus({ preventScroll: true });
});
stopSharing.addEventListener('click', () => {
  share.stopSharing();
  screen.focus({ preventScroll: true });
});

// The intro takes no key for a while: something moves meanwhile, so the page is seen to live.
function showIntroWait(on) {
  introWait.classList.toggle('hidden', !on);
  if (on) document.getElementById('intro-time').style.animationDuration = `${INTRO_SECONDS}s`;
}

// What the program's web machine calls.
const page = {
  nextInput: () => queue.shift(),
  idle: async (milliseconds) => {
    // Files removed since the last write are stored as removed.
    if (removed) {
      removed = false;
      await storage.store();
    }
    await new Promise((resolve) => {
      if (queue.length) {
        resolve();
        return;
      }
      const timer = setTimeout(() => {
        wake = null;
        resolve();
      }, milliseconds);
      wake = () => {
        clearTimeout(timer);
        wake = null;
        resolve();
      };
    });
  },
  // Only the rectangle that changed is copied and drawn.
  showPicture: (rgba, x, y, width, height) => {
    putPart(rgba, x, y, width, height);
    crt.pictureChanged(x, y, width, height);
    input.screenChanged();
    mirror.screenChanged();
    screenMayChangeView();
    if (firstFrame === null) {
      firstFrame = performance.now();
      message.classList.remove('shown');
    }
  },
  textCursor: (x, y, width, height, colour) => {
    textCursor.style.visibility = width ? 'visible' : 'hidden';
    cursorAt = width ? [x, y, width, height] : null;
    if (!cursorAt) return;
    placeOver(textCursor, ...cursorAt);
    textCursor.style.background = `#${colour.toString(16).padStart(6, '0')}`;
  },
  pointerImage: (rgba, width, height) => {
    pointer.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
  },
  pointer: (shown, x, y) => placePointer(shown === 1, x, y),
  soundOff: () => !manners.soundOn(),
  speakerRate: () => speaker.rate(),
  speakerQueued: () => speaker.queuedSeconds(),
  speakerPush: (samples) => speaker.push(samples),
  // After every file written: a printout may be done, and what changed is stored.
  filesChanged: () => {
    files.notePrintout();
    return storage.filesChanged();
  },
  fileRemoved: () => { removed = true; },
  storeFiles: () => storage.store(),
  filesStale: () => storage.filesStale(),
  bringInFiles: () => storage.bringIn(),
  storedFilesChanged: () => {
    const was = storedChanged;
    storedChanged = false;
    return was;
  },
  takeLock: (name, milliseconds) => storage.takeLock(name, milliseconds),
  releaseLock: (name) => storage.releaseLock(name),
  prompt: (kind, text, room) => {
    input.prompt(kind, text, room);
    mirror.prompt(kind, text);
    showIntroWait(kind === PROMPT.intro);
    // A game is played from its first turn until the menu is back.
    if (kind === PROMPT.turn) {
      share.dropOffer();
      playing(true);
      page.searchShapes.prepare();
    }
    if (kind === PROMPT.menuChoice) {
      playing(false);
      page.searchShapes.release();
    }
  },
  boardLayout: (on) => {
    boardLayout = on === 1;
    arrange();
  },
  gameInWords: (squares, cursor, stone) => mirror.gameInWords(squares, cursor, stone),
  announce: (words) => mirror.announce(words),
  moveMade: (outcome) => {
    manners.moveMade(outcome === MOVE.laid);
    if (outcome !== MOVE.laid) placeOver(refusal, ...REFUSAL_PLACE);
    feedback.moveMade(outcome);
  },
  stonesAtOnce: () => feedback.stonesAtOnce(),
  searchShapes: createHintSearch(),
  share,
  programEnded: () => {
    ended = true;
    playing(false);
    say('The game has ended.', true);
  },
};

// For tools and tests: the first frame's time, the screen's text, where a picture pixel is on the
// page now (client coordinates of its middle), whether the picture is shown in pieces and how (a
// view of lapidora-reading.js), and the size of the window the page was last arranged for.
function pagePoint(x, y) {
  const { canvas, part } = holderAt(x, y);
  const box = canvas.getBoundingClientRect();
  return [box.left + (x - part.x + 0.5) * box.width / part.width, box.top + (y - part.y + 0.5) * box.height / part.height];
}
window.LapidoraPage = {
  firstFrame: () => firstFrame, screenText, pagePoint, inParts: () => view !== 'whole', view: () => view,
  arrangedFor: () => arrangedFor,
  // Whether a key pressed now reaches the program: it has shown its first picture and is past the
  // intro's seconds that take no key.
  takesKeys: () => firstFrame !== null && !input.ignoresKeys(),
};

// The address may set the time and the game's switches: ?clock=HH:MM:SS&date=MM-DD-YYYY&switches=/NS
function launchOptions() {
  const query = new URLSearchParams(window.location.search);
  const options = [];
  if (query.get('clock')) options.push('--clock', query.get('clock'));
  if (query.get('date')) options.push('--date', query.get('date'));
  if (query.get('switches')) options.push(...query.get('switches').split(/\s+/).filter(Boolean));
  return options;
}

if (typeof WebAssembly !== 'object') {
  fail('This browser cannot run WebAssembly, which Lapidora needs. Please use a current browser.');
} else if (!window.indexedDB) {
  fail('This browser keeps no files for pages (IndexedDB is off), so games could not be saved. '
       + 'Please allow site data, or use another browser.');
} else {
  say('Loading...', false);
  window.Module = {
    arguments: launchOptions(),
    lapidoraPage: page,
    preRun: [() => {
      storage = createStorage(Module.FS, PLAY, TEXTS, {
        tell,
        ask: (text, yes, no) => files.ask(text, yes, no),
        join: async (stored, mine) => (await joinInWorker(stored, mine))?.bytes || null,
      });
      storage.onChange(() => { storedChanged = true; });
      files = createFiles({ storage, program, directory: PLAY, note: fileNote });
      Module.addRunDependency('lapidora-files');
      storage.load().catch((error) => {
        tell(`The files of earlier visits could not be read: ${error.message}`);
      }).then(() => {
        Module.FS.chdir(PLAY);
        Module.removeRunDependency('lapidora-files');
      });
    }],
    onRuntimeInitialized: () => {
      storage.bringTexts('/data');
      running = true;
      files.ready();
      share.start();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => fail('The game stopped with an error. Reload the page to play again.'),
  };
  const script = document.createElement('script');
  script.src = 'lapidora.js';
  script.onerror = () => fail('The game could not be loaded.');
  document.body.appendChild(script);
  screen.focus({ preventScroll: true });
  window.addEventListener('load', () => offerUpdates(tell));
}

