// What the page does as an app: a short vibration on a laid stone and a longer one on a refused
// move (with the sound on), the screen kept awake while a game is played, the sound switched on
// and off by a key of its own (remembered), an install button where the browser offers one, and
// the offer of a new version of the site in every tab, the first one ever opened too.

const LAID_MS = 15;
const REFUSED_MS = 70;
// How often an open tab asks whether a new version is there, besides when it is shown again.
const UPDATE_CHECK_MS = 60 * 60 * 1000;

export function createManners() {
  // The sound, on unless the player switched it off here before.
  const soundKey = document.getElementById('sound');
  let soundOn = localStorage.getItem('lapidora-sound') !== 'off';
  const showSound = () => {
    soundKey.textContent = soundOn ? 'Sound on' : 'Sound off';
    soundKey.setAttribute('aria-pressed', String(soundOn));
  };
  showSound();
  soundKey.addEventListener('click', () => {
    soundOn = !soundOn;
    localStorage.setItem('lapidora-sound', soundOn ? 'on' : 'off');
    showSound();
  });

  // The screen stays awake while a game is played and the page is seen; the browser lets the lock
  // go when the page is hidden, so it is taken again when it is shown.
  let playing = false;
  let wakeLock = null;
  async function keepAwake() {
    const wanted = playing && document.visibilityState === 'visible' && navigator.wakeLock;
    if (wanted && !wakeLock) {
      try {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
        if (!playing) wakeLock.release();
      } catch {
        wakeLock = null;
      }
    } else if (!wanted && wakeLock) {
      wakeLock.release();
      wakeLock = null;
    }
  }
  document.addEventListener('visibilitychange', keepAwake);

  // The browser's own offer to install the site as an app, on a button of the page.
  const install = document.getElementById('install');
  let installing = null;
  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    installing = event;
    install.classList.remove('unoffered');
  });
  install.addEventListener('click', () => {
    if (!installing) return;
    installing.prompt();
    installing = null;
    install.classList.add('unoffered');
  });
  window.addEventListener('appinstalled', () => install.classList.add('unoffered'));

  return {
    soundOn: () => soundOn,
    // A stone laid (true) or a move refused (false), felt where the device can and the sound is on.
    moveMade: (laid) => {
      if (soundOn && navigator.vibrate) navigator.vibrate(laid ? LAID_MS : REFUSED_MS);
    },
    // Whether a game is played now.
    playing: (now) => {
      if (now === playing) return;
      playing = now;
      keepAwake();
    },
  };
}

// Once visited, the site comes from the service worker's cache, also offline. A new version waits
// until the player takes it in any tab (or every tab of the old one has gone); each tab offers it,
// and a tab whose version another tab replaced offers to load the new one. The tab of the first
// visit, which no worker serves yet, offers a version newer than the one it was loaded with.
// `tell` says in the page when the site cannot be kept.
export function offerUpdates(tell) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const update = document.getElementById('update');
  const text = document.getElementById('update-text');
  const served = navigator.serviceWorker.controller !== null;
  let taking = false;
  let registration = null;
  const offer = (words) => {
    text.textContent = words;
    update.classList.remove('hidden');
  };
  document.getElementById('update-now').addEventListener('click', () => {
    if (registration && registration.waiting) {
      taking = true;
      registration.waiting.postMessage('take over');
    } else {
      window.location.reload();
    }
  });
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (taking) window.location.reload();
    else offer('A new version of the game was taken in another tab.');
  });
  navigator.serviceWorker.register('sw.js').then((found) => {
    registration = found;
    // The first worker ever is the version this page came with; any later one is new.
    const first = !found.active && !found.waiting ? found.installing : null;
    const note = (worker) => {
      if (!worker || worker === first) return;
      if (served || worker.state === 'activated') offer('A new version of the game is ready.');
    };
    if (found.waiting) note(found.waiting);
    found.addEventListener('updatefound', () => {
      const worker = found.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'activated') note(worker);
      });
    });
    const check = () => found.update().catch(() => {});
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') check();
    });
    setInterval(check, UPDATE_CHECK_MS);
  }).catch((error) => tell(`This page cannot be kept for offline play: ${error.message}`));
}
