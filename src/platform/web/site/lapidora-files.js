// The files at the foot of the page: saved games and the Hall of Fame to and from the desktop
// game, and the printed help. A download is made when its button is pressed, from the stored
// bytes; an upload is taken by the game's own rule for names and its own readers: a saved game
// must read as one (and replaces a stored one of its name only when the player says so), a score
// file must read as one and its scores join the stored Hall of Fame, in a worker that tells how
// far it got. The page says what became of each, and why one was refused.
import { FILES, LIMITS } from './lapidora-constants.js';
import { refusalText } from './lapidora-store-plan.js';
import { uploadKind } from './lapidora-uploads.js';

const offered = (name) => name.toLowerCase().endsWith(FILES.savedGameSuffix) || name === FILES.scores;

// Joins the scores of an uploaded file into a stored Hall of Fame in a worker: resolves to
// { bytes, added }, or null when the upload is no score file; `onProgress` hears the share done.
export function joinInWorker(stored, uploaded, onProgress = () => {}) {
  return new Promise((resolve, reject) => {
    const worker = new Worker('lapidora-join-worker.js');
    worker.onmessage = ({ data }) => {
      if ('progress' in data) {
        onProgress(data.progress);
        return;
      }
      worker.terminate();
      resolve(data.bytes ? data : null);
    };
    worker.onerror = (event) => {
      worker.terminate();
      reject(new Error(event.message));
    };
    worker.postMessage({ stored, uploaded });
  });
}

export function createFiles({ storage, program, directory, note }) {
  const list = document.getElementById('files');
  const toggle = document.getElementById('show-files');
  const upload = document.getElementById('upload');
  const path = (name) => `${directory}/${name}`;

  // The note; a question asked stays in it until it is answered.
  let question = null;
  function say(text, ...buttons) {
    note.textContent = text;
    note.append(...buttons);
    if (question) note.append(text ? ' ' : '', ...question);
  }

  function button(text, action) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = text;
    made.addEventListener('click', action);
    return made;
  }

  // A download of bytes, its object URL released once the browser has taken it.
  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  async function downloadStored(name) {
    const bytes = await storage.storedBytes(name);
    if (bytes) download(name, bytes);
    else say(`${name} is no longer stored.`);
  }

  function printout() {
    try {
      return program.FS().readFile(path(FILES.printout));
    } catch {
      return null;
    }
  }

  // The printed help is downloaded once; the next printout starts afresh.
  function downloadPrintout() {
    const bytes = printout();
    if (!bytes) return;
    download(FILES.printout, bytes);
    program.FS().unlink(path(FILES.printout));
    lastPrintout = null;
    say('');
    draw();
  }

  function draw() {
    if (list.classList.contains('hidden')) return;
    list.textContent = '';
    const names = storage.storedNames().filter(offered);
    for (const name of names) list.append(button(name, () => downloadStored(name)));
    if (printout()) list.append(button('the printed help', downloadPrintout));
    if (!list.childElementCount) list.textContent = 'No saved games yet.';
  }

  toggle.addEventListener('click', () => {
    const shown = list.classList.toggle('hidden') === false;
    toggle.setAttribute('aria-expanded', String(shown));
    draw();
  });
  storage.onChange(draw);

  // The help viewer's "P" prints to the printer file; a finished printout ends with a form feed.
  let lastPrintout = null;
  function notePrintout() {
    const now = storage.signature(FILES.printout);
    if (now === lastPrintout) return;
    lastPrintout = now;
    const bytes = now && printout();
    if (!bytes || bytes[bytes.length - 3] !== 12) return;
    say('The help text is printed.', button('Download it', downloadPrintout));
    draw();
  }

  // Uploads are taken one after the other, so one question is asked at a time; the question says
  // how many wait for it, and what became of them all is told when the last is done.
  let uploads = Promise.resolve();
  let waiting = 0;
  let told = [];
  const queued = document.createElement('span');
  function tellQueued() {
    const more = waiting - 1;
    queued.textContent = more < 1 ? '' : ` ${more === 1 ? 'One more upload waits' : `${more} more uploads wait`} for the answer.`;
  }

  // Asks in the page; resolves to true for the first answer.
  function ask(text, yes, no) {
    return new Promise((resolve) => {
      const answer = (value) => () => {
        question = null;
        say('');
        resolve(value);
      };
      tellQueued();
      question = [text, button(yes, answer(true)), button(no, answer(false)), queued];
      say('');
    });
  }

  async function takeSavedGame(file, bytes) {
    if (!program.isSavedGame(bytes)) return `${file.name} does not read as a saved game, so it was not taken.`;
    await storage.bringIn();
    const same = (name) => name.toLowerCase() === file.name.toLowerCase();
    const stored = storage.storedNames().filter(same);
    if (stored.length && !await ask(`A saved game ${stored[0]} is here already. Replace it with the uploaded one?`,
                                    'Replace it', 'Keep it')) {
      return `${stored[0]} is kept as it was.`;
    }
    const refused = await storage.withLock(FILES.scoreLock, async () => {
      await storage.bringIn();
      for (const name of program.FS().readdir(directory)) {
        if (same(name)) program.FS().unlink(path(name));
      }
      program.FS().writeFile(path(file.name), bytes);
      return storage.store();
    });
    return refused ? `${file.name} was not stored: ${refusalText(refused)}.` : `${file.name} is stored: menu choice 6 loads it.`;
  }

  async function takeScores(file, bytes) {
    return storage.withLock(FILES.scoreLock, async () => {
      await storage.bringIn();
      let stored = new Uint8Array(0);
      try {
        stored = program.FS().readFile(path(FILES.scores));
      } catch {
        // No Hall of Fame yet: the uploaded one starts it.
      }
      const large = bytes.length > 1 << 20;
      const joined = await joinInWorker(stored, bytes, (share) => {
        if (large) say(`Joining the scores of ${file.name}: ${Math.round(share * 100)} %`);
      });
      if (!joined) return `${file.name} does not read as a Hall of Fame, so it was not taken.`;
      if (!joined.added) return `Every score of ${file.name} is in the Hall of Fame already.`;
      if (joined.bytes.length > LIMITS.scoreFileBytes) {
        return `With the scores of ${file.name} the Hall of Fame would be larger than the game reads `
               + `(${LIMITS.scoreFileBytes >> 20} MB), so they were not taken.`;
      }
      program.FS().writeFile(path(FILES.scores), joined.bytes);
      const refused = await storage.store();
      if (refused) return `The scores of ${file.name} were not stored: ${refusalText(refused)}.`;
      return `${joined.added === 1 ? 'One score' : `${joined.added} scores`} of ${file.name} joined the Hall of Fame.`;
    });
  }

  async function take(file) {
    const kind = uploadKind(file.name, file.size, program.isSavedGameName);
    if (kind.kind === 'refused') return kind.why;
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      return kind.kind === 'game' ? await takeSavedGame(file, bytes) : await takeScores(file, bytes);
    } catch (error) {
      return `${file.name} could not be read (${error.message}), so it was not taken.`;
    }
  }

  upload.addEventListener('change', () => {
    const chosen = [...upload.files];
    upload.value = '';
    waiting += 1;
    tellQueued();
    uploads = uploads.then(async () => {
      for (const file of chosen) told.push(await take(file));
      waiting -= 1;
      if (waiting) return;
      say(told.join(' '));
      told = [];
      draw();
    });
  });

  return {
    // The program runs: files can be read by its readers.
    ready: () => { upload.disabled = false; },
    notePrintout,
    ask,
    say,
  };
}
