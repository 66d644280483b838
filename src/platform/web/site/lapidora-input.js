// The player's input for the program: the keys the game uses (the browser keeps the others), the
// mouse, and on a touch screen taps (a left click), a long press (the right button: take back),
// two fingers that zoom the board, a bar with big keys for whatever the screen asks, and a text
// field for typed prompts, so the phone's keyboard comes up; what is typed there goes to the game
// as keys.
import { CHARACTER, INPUT, PROMPT } from './lapidora-constants.js';
import { barKeys, functionKeyNames, gameInput } from './lapidora-keys.js';
import { pictureAt } from './lapidora-layout.js';

const LONG_PRESS_MS = 500;
const TAP_SLOP_PX = 12;
const MOST_ZOOM = 4;

// `pictures`: the canvases that show the picture or a part of it, each with its part
// ({ x, y, width, height } of the 640 x 350 picture) in `picturePart`, each in a box of its own that
// crops it when it is zoomed.
export function createInput({ pictures, push, onFirstInput, toggleFullscreen, setTouch, useMouse, screenRows }) {
  const typing = document.getElementById('typing');
  const typed = document.getElementById('typed');
  const typingPrompt = document.getElementById('typing-prompt');
  const barKeysBox = document.getElementById('bar-keys');
  const functionKeys = document.getElementById('function-keys');
  const showFunctionKeys = document.getElementById('show-function-keys');
  let touch = false;
  let typedText = '';
  let prompt = PROMPT.none;
  let screenRead = false;
  const focusGame = () => pictures[0].focus({ preventScroll: true });

  function useTouch(on) {
    if (touch === on) return;
    touch = on;
    setTouch(on);
    showPrompt();
    screenChanged();
  }
  const coarse = window.matchMedia('(pointer: coarse)');
  useTouch(coarse.matches);
  coarse.addEventListener('change', () => useTouch(coarse.matches || touch));

  // A mouse moved or pressed anywhere is in use; a finger on the screen puts it away.
  function noteDevice(event) {
    if (event.pointerType === 'mouse') useMouse(true);
    else if (event.pointerType === 'touch' && event.type === 'pointerdown') useMouse(false);
  }
  window.addEventListener('pointermove', noteDevice, { capture: true, passive: true });
  window.addEventListener('pointerdown', noteDevice, { capture: true, passive: true });

  const pushKey = (a, b) => push({ kind: INPUT.key, a, b });
  const pushCharacter = (character) => push({ kind: INPUT.character, a: character.codePointAt(0) });

  // Keys reach the game while the page has no other focus: the picture or nothing in particular.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (!pictures.includes(target) && target !== document.body && target !== document.documentElement) return;
    onFirstInput();
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey && !event.ctrlKey && !event.metaKey)) {
      toggleFullscreen();
      event.preventDefault();
      return;
    }
    const input = gameInput(event);
    if (!input) return;
    push(input);
    event.preventDefault();
  });

  const pushPointer = ({ x, y }) => push({ kind: INPUT.pointerMoved, a: x, b: y });
  const pushButton = ({ x, y }, left) => push({ kind: INPUT.button, a: x, b: y, c: left ? 1 : 0 });
  const pointOf = (canvas, event) => pictureAt(canvas.picturePart, canvas.getBoundingClientRect(), event.clientX, event.clientY);

  // Two fingers on the picture (the board, where it is shown apart) zoom it around the point
  // between them, up to four times; back at its own size it is as it was.
  const fingers = new Map();
  const unzoomed = { scale: 1, x: 0, y: 0 };
  let pinch = null;
  function showZoom(canvas, zoom) {
    canvas.pictureZoom = zoom;
    canvas.style.transformOrigin = '0 0';
    canvas.style.transform = zoom.scale === 1 ? '' : `translate(${zoom.x}px, ${zoom.y}px) scale(${zoom.scale})`;
  }
  function pinchMoved(canvas) {
    const [a, b] = [...fingers.values()];
    const middle = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
    const distance = Math.hypot(a.x - b.x, a.y - b.y);
    const was = canvas.pictureZoom || unzoomed;
    if (!pinch) {
      pinch = { distance, middle, was };
      return;
    }
    const box = canvas.parentElement.getBoundingClientRect();
    const scale = Math.min(MOST_ZOOM, Math.max(1, pinch.was.scale * distance / pinch.distance));
    // The point under the fingers' first middle stays under their middle now.
    const pointX = (pinch.middle.x - box.left - pinch.was.x) / pinch.was.scale;
    const pointY = (pinch.middle.y - box.top - pinch.was.y) / pinch.was.scale;
    const limit = (offset, size) => Math.min(0, Math.max(size - size * scale, offset));
    showZoom(canvas, scale === 1 ? unzoomed : {
      scale, x: limit(middle.x - box.left - pointX * scale, box.width), y: limit(middle.y - box.top - pointY * scale, box.height),
    });
  }

  // A touch: a tap is a left click where it began; held still for half a second it is the right
  // button (a take-back in a game); moved away, or joined by a second finger, it is nothing.
  let press = null;
  function endPress() {
    if (press) clearTimeout(press.timer);
    press = null;
  }
  for (const canvas of pictures) {
    canvas.addEventListener('pointerdown', (event) => {
      onFirstInput();
      focusGame();
      if (event.pointerType === 'touch') {
        useTouch(true);
        fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
        if (!event.isPrimary) {
          endPress();
          return;
        }
        endPress();
        const at = pointOf(canvas, event);
        press = { at, clientX: event.clientX, clientY: event.clientY, start: event.timeStamp, timer: null };
        press.timer = setTimeout(() => {
          pushPointer(at);
          pushButton(at, false);
          press = null;
        }, LONG_PRESS_MS);
        event.preventDefault();
        return;
      }
      const at = pointOf(canvas, event);
      if (event.button === 0 || event.button === 2) {
        pushPointer(at);
        pushButton(at, event.button === 0);
      }
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', (event) => {
      if (event.pointerType !== 'touch') {
        pushPointer(pointOf(canvas, event));
        return;
      }
      if (fingers.has(event.pointerId)) {
        fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
        if (fingers.size === 2) pinchMoved(canvas);
      }
      if (press && Math.hypot(event.clientX - press.clientX, event.clientY - press.clientY) > TAP_SLOP_PX) endPress();
    });
    const lift = (event) => {
      fingers.delete(event.pointerId);
      if (fingers.size < 2) pinch = null;
    };
    canvas.addEventListener('pointerup', (event) => {
      lift(event);
      if (event.pointerType !== 'touch' || !press) return;
      const { at, start } = press;
      endPress();
      pushPointer(at);
      // Held long enough, it is a long press even when the page was too busy to notice in time.
      pushButton(at, event.timeStamp - start < LONG_PRESS_MS);
    });
    canvas.addEventListener('pointercancel', (event) => {
      lift(event);
      endPress();
    });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    // The wheel in notches (a notch is about 100 pixels of scrolling; a touchpad's small steps add up).
    let wheelRest = 0;
    canvas.addEventListener('wheel', (event) => {
      const unit = [1, 33, canvas.picturePart.height][event.deltaMode] || 1;
      wheelRest += event.deltaY * unit;
      const notches = Math.trunc(wheelRest / 100);
      wheelRest -= notches * 100;
      if (notches) push({ kind: INPUT.wheel, a: notches });
      event.preventDefault();
    }, { passive: false });
  }

  // The function keys. The game names them on the screen's last row, whose labels are too small
  // for a finger: while it shows them, the bar's "F1-F10" opens keys of the bar named as they are
  // ("4=Save"), and a function key pressed or "Back" closes them again.
  const functionButtons = Array.from({ length: 10 }, (_, i) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.key = `F${i + 1}`;
    functionKeys.append(button);
    return button;
  });
  let labelled = false;
  function openFunctionKeys(open) {
    const shown = open && labelled;
    functionKeys.classList.toggle('hidden', !shown);
    barKeysBox.classList.toggle('hidden', shown);
    showFunctionKeys.classList.toggle('hidden', !labelled);
    showFunctionKeys.setAttribute('aria-expanded', String(shown));
  }
  function nameFunctionKeys(line) {
    const labels = functionKeyNames(line);
    labelled = labels !== null;
    if (labelled) {
      labels.forEach((label, i) => {
        const button = functionButtons[i];
        if (button.textContent === label) return;
        // A narrow key breaks its label after the "=".
        const cut = label.indexOf('=') + 1;
        button.replaceChildren(label.slice(0, cut), document.createElement('wbr'), label.slice(cut));
      });
    }
    openFunctionKeys(!functionKeys.classList.contains('hidden'));
  }
  showFunctionKeys.addEventListener('click', () => openFunctionKeys(true));
  document.getElementById('hide-function-keys').addEventListener('click', () => openFunctionKeys(false));

  // The bar's keys for what the screen asks, made again only when they change.
  let shownKeys = '';
  function showBarKeys(keys) {
    const named = JSON.stringify(keys);
    if (named === shownKeys) return;
    shownKeys = named;
    barKeysBox.replaceChildren(...keys.map(({ key, label, hint }) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = key;
      button.textContent = label;
      // Its name starts with what it shows, so a player who says what is seen reaches it.
      if (hint !== label) button.setAttribute('aria-label', hint.startsWith(label) ? hint : `${label}: ${hint}`);
      return button;
    }));
  }

  // What the screen shows is read once a frame at most, after the picture changed where it
  // names keys or the prompt changed.
  function screenChanged() {
    if (!touch || screenRead) return;
    screenRead = true;
    requestAnimationFrame(() => {
      screenRead = false;
      const rows = screenRows();
      showBarKeys(barKeys(prompt, rows).keys);
      nameFunctionKeys(rows[rows.length - 1] || '');
    });
  }

  // The touch bar: each button with a key is that key.
  document.getElementById('touch-bar').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    onFirstInput();
    push(gameInput({ key: button.dataset.key }));
    if (functionKeys.contains(button)) openFunctionKeys(false);
    focusGame();
  });

  // The text field of a typed prompt: what changed in it goes to the game as the keys that make
  // the same change (Backspaces, then the new characters); ENTER ends the line.
  function showPrompt() {
    const wanted = touch && barKeys(prompt, []).field;
    if (wanted === !typing.classList.contains('hidden')) return;
    typing.classList.toggle('hidden', !wanted);
    if (wanted) {
      typed.value = '';
      typedText = '';
      typed.focus({ preventScroll: true });
    } else if (document.activeElement === typed) {
      typed.blur();
      focusGame();
    }
  }
  typed.addEventListener('input', () => {
    const before = [...typedText];
    const now = [...typed.value];
    let same = 0;
    while (same < now.length && same < before.length && now[same] === before[same]) same += 1;
    for (let i = same; i < before.length; i += 1) pushKey(0, CHARACTER.Backspace);
    now.slice(same).forEach(pushCharacter);
    typedText = typed.value;
    // One letter or digit is all the prompt takes.
    if (prompt === PROMPT.character && now.length) typed.value = typedText = '';
  });
  typed.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      pushKey(0, CHARACTER.Escape);
      typed.value = typedText = '';
      event.preventDefault();
    }
  });
  typing.addEventListener('submit', (event) => {
    event.preventDefault();
    pushKey(0, CHARACTER.Enter);
  });

  return {
    // The picture changed where the screen names keys.
    screenChanged,
    // The prompt the program waits at (a PROMPT), its text and the room for a typed line.
    prompt: (kind, text, room) => {
      prompt = kind;
      typingPrompt.textContent = text.trim() || 'Type here';
      typed.maxLength = kind === PROMPT.character ? 1 : Math.max(1, room);
      showPrompt();
      screenChanged();
    },
    // The picture is shown at its own size again (it is laid out anew).
    unzoom: () => pictures.forEach((canvas) => showZoom(canvas, unzoomed)),
    // Whether the program ignores keys for now (the intro's first seconds).
    ignoresKeys: () => prompt === PROMPT.intro,
  };
}
