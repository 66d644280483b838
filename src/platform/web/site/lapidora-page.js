// Lapidora's page: the canvas, the keys and the mouse, the speaker and the play directory kept in
// the browser's storage, for the program in lapidora.js (its web machine calls Module.lapidoraPage).
'use strict';

const LapidoraPage = (() => {
  const WIDTH = 640;
  const HEIGHT = 350;
  const PLAY = '/lapidora';
  const TEXTS = ['intro.ans', 'bye.ans', 'help', 'help.ran'];

  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const again = document.getElementById('again');
  const soundNote = document.getElementById('sound-note');
  const screenContext = screen.getContext('2d');
  const overlayContext = overlay.getContext('2d');

  const input = [];
  let wake = null;
  let ended = false;
  let firstFrame = null;

  function say(text, offerAgain) {
    messageText.textContent = text;
    again.classList.toggle('hidden', !offerAgain);
    message.classList.add('shown');
  }

  function fail(text) {
    ended = true;
    say(text, false);
  }

  // Input for the program; a waiting program is woken at once.
  function push(kind, a, b, c) {
    if (ended) return;
    input.push({ kind, a, b, c });
    if (wake) wake();
  }

  // Keys as the program's key codes: extended keys by their scan codes, the rest by character.
  const extendedKeys = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  };
  const plainKeys = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen();
  }

  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLInputElement || ended) return;
    startSpeaker();
    const key = event.key;
    let used = true;
    if (key === 'F11' || (key === 'Enter' && event.altKey)) toggleFullscreen();
    else if (key in extendedKeys) push(1, 1, extendedKeys[key]);
    else if (/^F([1-9]|10)$/.test(key)) push(1, 1, 58 + Number(key.slice(1)));
    else if (key in plainKeys) push(1, 0, plainKeys[key]);
    else if (event.ctrlKey && !event.altKey && /^[a-z]$/i.test(key)) push(1, 0, key.toUpperCase().charCodeAt(0) - 64);
    else if (key.length === 1 && !event.ctrlKey && !event.metaKey) push(2, key.codePointAt(0));
    else used = false;
    if (used) event.preventDefault();
  });

  function screenPoint(event) {
    const box = screen.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * WIDTH / box.width),
            Math.floor((event.clientY - box.top) * HEIGHT / box.height)];
  }
  screen.addEventListener('mousemove', (event) => push(3, ...screenPoint(event)));
  screen.addEventListener('mousedown', (event) => {
    startSpeaker();
    screen.focus();
    if (event.button === 0 || event.button === 2) push(4, ...screenPoint(event), event.button === 0 ? 1 : 0);
    event.preventDefault();
  });
  screen.addEventListener('contextmenu', (event) => event.preventDefault());
  // The wheel in notches (a notch is about 100 pixels of scrolling; a touchpad's small steps add up).
  let wheelRest = 0;
  screen.addEventListener('wheel', (event) => {
    const unit = [1, 33, HEIGHT][event.deltaMode] || 1;
    wheelRest += event.deltaY * unit;
    const notches = Math.trunc(wheelRest / 100);
    wheelRest -= notches * 100;
    if (notches) push(5, notches);
    event.preventDefault();
  }, { passive: false });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  again.addEventListener('click', () => window.location.reload());

  // The speaker: the program renders the sound and hands it over in pieces; a script processor
  // plays them. Browsers allow sound only after the player's first key or click. While nothing
  // sounds the speaker is suspended, so a quiet game costs the browser nothing.
  let speaker = null;
  let allowed = false;
  const pieces = [];
  let queued = 0;
  let offset = 0;
  let quietBuffers = 0;
  const QUIET_BUFFERS = 24;  // about half a second of silence before the speaker rests
  function startSpeaker() {
    if (speaker) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    speaker = new AudioContextClass();
    const node = speaker.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      let filled = 0;
      while (filled < out.length && pieces.length) {
        const piece = pieces[0];
        const count = Math.min(out.length - filled, piece.length - offset);
        out.set(piece.subarray(offset, offset + count), filled);
        filled += count;
        offset += count;
        queued -= count;
        if (offset === piece.length) {
          pieces.shift();
          offset = 0;
        }
      }
      out.fill(0, filled);
      quietBuffers = filled ? 0 : quietBuffers + 1;
      if (quietBuffers === QUIET_BUFFERS) speaker.suspend();
    };
    node.connect(speaker.destination);
    speaker.resume().then(() => {
      allowed = true;
      soundNote.classList.add('hidden');
    });
  }

  // The play directory lasts in IndexedDB; writes are kept one after another.
  let keeping = Promise.resolve(0);
  function keepFiles() {
    keeping = keeping.then(() => new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        if (error) console.warn('Lapidora: the browser did not keep the files:', error);
        resolve(error ? 1 : 0);
      });
    }));
    return keeping;
  }

  function loadFiles() {
    FS.mkdir(PLAY);
    FS.mount(IDBFS, {}, PLAY);
    addRunDependency('lapidora-files');
    FS.syncfs(true, (error) => {
      if (error) console.warn('Lapidora: the files of earlier visits could not be read:', error);
      for (const name of TEXTS) {
        if (!FS.analyzePath(`${PLAY}/${name}`).exists) FS.writeFile(`${PLAY}/${name}`, FS.readFile(`/data/${name}`));
      }
      FS.chdir(PLAY);
      removeRunDependency('lapidora-files');
    });
  }

  // Saved games and the Hall of Fame to and from the desktop game, byte for byte.
  const keptName = /^[^/\\]{1,8}\.lpd$|^lapidora\.scr$/i;
  document.getElementById('show-files').addEventListener('click', () => {
    const list = document.getElementById('files');
    list.textContent = '';
    if (typeof FS === 'undefined' || ended) return;
    for (const name of FS.readdir(PLAY).filter((n) => keptName.test(n)).sort()) {
      const link = document.createElement('a');
      link.textContent = name;
      link.download = name;
      link.href = URL.createObjectURL(new Blob([FS.readFile(`${PLAY}/${name}`)]));
      list.appendChild(link);
    }
    if (!list.childElementCount) list.textContent = 'No saved games yet.';
  });
  document.getElementById('upload').addEventListener('change', async (event) => {
    for (const file of event.target.files) {
      if (!keptName.test(file.name)) {
        alert(`${file.name} is no saved game (NAME.lpd, eight characters at most) or score file (lapidora.scr).`);
        continue;
      }
      FS.writeFile(`${PLAY}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
    }
    event.target.value = '';
    await keepFiles();
    document.getElementById('show-files').click();
  });

  // What the program's web machine calls.
  const page = {
    fail,
    nextInput: () => input.shift(),
    idle: (milliseconds) => new Promise((resolve) => {
      if (input.length) {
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
    }),
    // Only the rectangle that changed is copied and drawn.
    showPicture: (rgba, x, y, width, height) => {
      const part = new Uint8ClampedArray(width * height * 4);
      for (let row = 0; row < height; row += 1) {
        const from = ((y + row) * WIDTH + x) * 4;
        part.set(rgba.subarray(from, from + width * 4), row * width * 4);
      }
      screenContext.putImageData(new ImageData(part, width, height), x, y);
      if (firstFrame === null) {
        firstFrame = performance.now();
        message.classList.remove('shown');
      }
    },
    showOverlay: (rgba) => overlayContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), WIDTH, HEIGHT), 0, 0),
    speakerRate: () => (allowed ? speaker.sampleRate : 0),
    speakerQueued: () => (speaker ? queued / speaker.sampleRate : 0),
    speakerPush: (samples) => {
      pieces.push(samples);
      queued += samples.length;
      quietBuffers = 0;
      if (speaker.state === 'suspended') speaker.resume();
    },
    keepFiles,
    firstFrame: () => firstFrame,
    programEnded: () => {
      ended = true;
      say('The game has ended.', true);
    },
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
      preRun: [loadFiles],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => fail('The game stopped with an error. Reload the page to play again.'),
    };
    const program = document.createElement('script');
    program.src = 'lapidora.js';
    program.onerror = () => fail('The game could not be loaded.');
    document.body.appendChild(program);
    screen.focus();
  }
  return page;
})();
