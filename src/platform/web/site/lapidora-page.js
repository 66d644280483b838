// Lapidora's page: the canvas, the input, the speaker and the play directory in the browser's
// storage, for the program in lapidora.js (its web machine calls Module.lapidoraPage). A game in
// progress is kept as it is played, and once more when the page is hidden or left, as the
// desktop game keeps it; the site works offline once visited.
import { createFiles } from './lapidora-files.js';
import { createInput } from './lapidora-input.js';
import { createSpeaker } from './lapidora-speaker.js';
import { createStorage } from './lapidora-storage.js';

const WIDTH = 640;
// Where the screen's last text row begins.
const BOTTOM_LINE_Y = 336;
const PLAY = '/lapidora';
const TEXTS = ['intro.ans', 'bye.ans', 'help', 'help.ran'];

const play = document.getElementById('play');
const screen = document.getElementById('screen');
const textCursor = document.getElementById('text-cursor');
const pointer = document.getElementById('pointer');
const message = document.getElementById('message');
const messageText = document.getElementById('message-text');
const again = document.getElementById('again');
const soundNote = document.getElementById('sound-note');
const screenContext = screen.getContext('2d');

const queue = [];
let wake = null;
let running = false;
let ended = false;
let firstFrame = null;
let storage = null;
let files = null;
let removed = false;
let storedChanged = false;

function say(text, offerAgain) {
  messageText.textContent = text;
  again.classList.toggle('hidden', !offerAgain);
  message.classList.add('shown');
}

function fail(text) {
  ended = true;
  say(text, false);
}

// The pointer, where the program shows it while a mouse is in use (a finger needs no arrow): the
// page moves it with the mouse at once.
let pointerShown = false;
let mouseInUse = window.matchMedia('(pointer: fine)').matches;
function showPointer() {
  pointer.style.visibility = pointerShown && mouseInUse ? 'visible' : 'hidden';
}
function placePointer(shown, x, y) {
  pointerShown = shown;
  showPointer();
  // A screen pixel is a tenth of the pointer's width and a sixteenth of its height.
  pointer.style.transform = `translate(${x * 10}%, ${y * 6.25}%)`;
}

// Input for the program; a waiting program is woken at once. A move of the pointer is taken at
// the program's next turn (only where the pointer is then counts): the page has moved it already.
function push(event) {
  if (ended) return;
  if (event.kind !== 3) {
    queue.push(event);
    if (wake) wake();
    return;
  }
  if (queue.length && queue[queue.length - 1].kind === 3) queue[queue.length - 1] = event;
  else queue.push(event);
  if (pointerShown) placePointer(true, event.a, event.b);
}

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

const input = createInput({
  screen,
  push,
  onFirstInput: () => speaker.start(),
  toggleFullscreen,
  setTouch: (on) => document.body.classList.toggle('touch', on),
  useMouse: (on) => {
    if (on === mouseInUse) return;
    mouseInUse = on;
    showPointer();
  },
  bottomLine: () => screenText().split('\n')[24] || '',
});

// The game's own readers, for the files the player uploads.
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
  joinScores: (stored, uploaded) => inProgram(stored, (storedAt) => inProgram(uploaded, (uploadedAt) => {
    const counts = Module._malloc(8);
    try {
      const joined = Module._lapidoraJoinScores(storedAt, stored.length, uploadedAt, uploaded.length, counts, counts + 4);
      if (!joined) return null;
      const added = Module.HEAP32[counts >> 2];
      const length = Module.HEAP32[(counts >> 2) + 1];
      const bytes = Module.HEAPU8.slice(joined, joined + length);
      Module._free(joined);
      return { bytes, added };
    } finally {
      Module._free(counts);
    }
  })),
};

// Draws a part of the 640 x 350 picture.
function putPart(rgba, x, y, width, height) {
  const part = new Uint8ClampedArray(width * height * 4);
  for (let row = 0; row < height; row += 1) {
    const from = ((y + row) * WIDTH + x) * 4;
    part.set(rgba.subarray(from, from + width * 4), row * width * 4);
  }
  screenContext.putImageData(new ImageData(part, width, height), x, y);
}

// The game in progress is kept as it changes; when the page is hidden (it may never come back) or
// left, it is written once more with its time and stored, without waiting for anything. The tab
// that plays it holds its lock while it lives, so no other tab goes on with it.
function keepGame() {
  if (!running || ended) return;
  try {
    Module._lapidoraKeepGame();
  } catch (error) {
    console.warn('Lapidora: the game in progress could not be kept:', error);
    return;
  }
  storage.store();
}
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') keepGame();
});
window.addEventListener('pagehide', keepGame);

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
    if (y + height > BOTTOM_LINE_Y) input.bottomLineChanged();
    if (firstFrame === null) {
      firstFrame = performance.now();
      message.classList.remove('shown');
    }
  },
  textCursor: (x, y, width, height, colour) => {
    textCursor.style.visibility = width ? 'visible' : 'hidden';
    if (!width) return;
    Object.assign(textCursor.style, {
      left: `${x * 100 / 640}%`, top: `${y * 100 / 350}%`, width: `${width * 100 / 640}%`, height: `${height * 100 / 350}%`,
      background: `#${colour.toString(16).padStart(6, '0')}`,
    });
  },
  pointerImage: (rgba, width, height) => {
    pointer.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
  },
  pointer: (shown, x, y) => placePointer(shown === 1, x, y),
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
  prompt: (kind, text, room) => input.prompt(kind, text, room),
  programEnded: () => {
    ended = true;
    say('The game has ended.', true);
  },
};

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
window.LapidoraPage = { firstFrame: () => firstFrame, screenText };

// The address may set the time and the game's switches: ?clock=HH:MM:SS&date=MM-DD-YYYY&switches=/NS
function launchOptions() {
  const query = new URLSearchParams(window.location.search);
  const options = [];
  if (query.get('clock')) options.push('--clock', query.get('clock'));
  if (query.get('date')) options.push('--date', query.get('date'));
  if (query.get('switches')) options.push(...query.get('switches').split(/\s+/).filter(Boolean));
  return options;
}

// Once visited, the site comes from the browser's cache, also offline. A new version waits until
// the player takes it (or every tab of the old one has gone).
function offerUpdates() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const update = document.getElementById('update');
  let taking = false;
  const offer = (worker) => {
    if (!worker || !navigator.serviceWorker.controller) return;
    update.classList.remove('hidden');
    document.getElementById('update-now').onclick = () => {
      taking = true;
      worker.postMessage('take over');
    };
  };
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (taking) window.location.reload();
  });
  navigator.serviceWorker.register('sw.js').then((registration) => {
    offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') offer(worker);
      });
    });
  }).catch((error) => console.warn('Lapidora: the page cannot be kept for offline play:', error));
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
      storage = createStorage(Module.FS, PLAY, TEXTS);
      storage.onChange(() => { storedChanged = true; });
      files = createFiles({ storage, program, directory: PLAY });
      Module.addRunDependency('lapidora-files');
      storage.load().catch((error) => {
        console.warn('Lapidora: the files of earlier visits could not be read:', error);
      }).then(() => {
        Module.FS.chdir(PLAY);
        Module.removeRunDependency('lapidora-files');
      });
    }],
    onRuntimeInitialized: () => {
      storage.bringTexts('/data');
      running = true;
      files.ready();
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
  window.addEventListener('load', offerUpdates);
}
