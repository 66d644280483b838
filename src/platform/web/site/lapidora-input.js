// The player's input for the program: the keys the game uses (the browser keeps the others), the
// mouse, and on a touch screen taps (a left click), a long press (the right button: take back),
// a bar with the keys that have no place on the screen, and a text field for typed prompts, so
// the phone's keyboard comes up; what is typed there goes to the game as keys.
'use strict';

const WIDTH = 640;
const HEIGHT = 350;
const LONG_PRESS_MS = 500;
const TAP_SLOP_PX = 12;

// Keys as the program's key codes: extended keys by their scan codes, the rest by character.
const extendedKeys = {
  ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
  PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
};
const plainKeys = { Enter: 13, Escape: 27, Backspace: 8 };

// The program's input for a key, or null for a key that is the browser's: Alt and Meta
// combinations, Ctrl with anything but Q and A, Tab and the keys the game has no use for.
export function gameInput(event) {
  const { key } = event;
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  if (event.ctrlKey && !event.altKey && !event.metaKey && /^[qa]$/i.test(key)) {
    return { kind: 1, a: 0, b: key.toUpperCase().charCodeAt(0) - 64 };
  }
  if (key.length === 1 && altGraph && !event.metaKey) return { kind: 2, a: key.codePointAt(0) };
  if (event.altKey || event.ctrlKey || event.metaKey) return null;
  if (key in extendedKeys) return { kind: 1, a: 1, b: extendedKeys[key] };
  const fKey = /^F([1-9]|10)$/.exec(key);
  if (fKey) return { kind: 1, a: 1, b: 58 + Number(fKey[1]) };
  if (key in plainKeys) return { kind: 1, a: 0, b: plainKeys[key] };
  if ([...key].length === 1) return { kind: 2, a: key.codePointAt(0) };
  return null;
}

export function createInput({ screen, push, onFirstInput, toggleFullscreen, setTouch, useMouse, bottomLine }) {
  const typing = document.getElementById('typing');
  const typed = document.getElementById('typed');
  const typingPrompt = document.getElementById('typing-prompt');
  const digits = document.getElementById('digits');
  let touch = false;
  let typedText = '';
  let prompt = 0;
  let lineRead = false;

  function useTouch(on) {
    if (touch === on) return;
    touch = on;
    setTouch(on);
    showPrompt();
    bottomLineChanged();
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

  const pushKey = (a, b) => push({ kind: 1, a, b });
  const pushCharacter = (character) => push({ kind: 2, a: character.codePointAt(0) });

  // Keys reach the game while the page has no other focus: the canvas or nothing in particular.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target !== screen && target !== document.body && target !== document.documentElement) return;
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

  function screenPoint(event) {
    const box = screen.getBoundingClientRect();
    return [Math.min(WIDTH - 1, Math.max(0, Math.floor((event.clientX - box.left) * WIDTH / box.width))),
            Math.min(HEIGHT - 1, Math.max(0, Math.floor((event.clientY - box.top) * HEIGHT / box.height)))];
  }
  const pushPointer = (x, y) => push({ kind: 3, a: x, b: y });
  const pushButton = (x, y, left) => push({ kind: 4, a: x, b: y, c: left ? 1 : 0 });

  // A touch: a tap is a left click where it began; held still for half a second it is the right
  // button (a take-back in a game); moved away it is nothing.
  let press = null;
  function endPress() {
    if (press) clearTimeout(press.timer);
    press = null;
  }
  screen.addEventListener('pointerdown', (event) => {
    onFirstInput();
    screen.focus({ preventScroll: true });
    if (event.pointerType === 'touch') {
      useTouch(true);
      if (!event.isPrimary) return;
      endPress();
      const [x, y] = screenPoint(event);
      press = { x, y, clientX: event.clientX, clientY: event.clientY, start: event.timeStamp, timer: null };
      press.timer = setTimeout(() => {
        pushPointer(x, y);
        pushButton(x, y, false);
        press = null;
      }, LONG_PRESS_MS);
      event.preventDefault();
      return;
    }
    const [x, y] = screenPoint(event);
    if (event.button === 0 || event.button === 2) {
      pushPointer(x, y);
      pushButton(x, y, event.button === 0);
    }
    event.preventDefault();
  });
  screen.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'touch') {
      pushPointer(...screenPoint(event));
      return;
    }
    if (press && Math.hypot(event.clientX - press.clientX, event.clientY - press.clientY) > TAP_SLOP_PX) endPress();
  });
  screen.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'touch' || !press) return;
    const { x, y, start } = press;
    endPress();
    pushPointer(x, y);
    // Held long enough, it is a long press even when the page was too busy to notice in time.
    pushButton(x, y, event.timeStamp - start < LONG_PRESS_MS);
  });
  screen.addEventListener('pointercancel', endPress);
  screen.addEventListener('contextmenu', (event) => event.preventDefault());

  // The wheel in notches (a notch is about 100 pixels of scrolling; a touchpad's small steps add up).
  let wheelRest = 0;
  screen.addEventListener('wheel', (event) => {
    const unit = [1, 33, HEIGHT][event.deltaMode] || 1;
    wheelRest += event.deltaY * unit;
    const notches = Math.trunc(wheelRest / 100);
    wheelRest -= notches * 100;
    if (notches) push({ kind: 5, a: notches });
    event.preventDefault();
  }, { passive: false });

  // The function keys. The game names them on the screen's last row, whose labels are too small
  // for a finger: while it shows them, the bar's "F1-F10" opens keys of the bar named as they are
  // ("4=Save"), and a function key pressed or "Back" closes them again.
  const usualKeys = document.getElementById('usual-keys');
  const functionKeys = document.getElementById('function-keys');
  const showFunctionKeys = document.getElementById('show-function-keys');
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
    usualKeys.classList.toggle('hidden', shown);
    showFunctionKeys.classList.toggle('hidden', !labelled);
    showFunctionKeys.setAttribute('aria-expanded', String(shown));
  }
  // The label line: ten fields of eight columns, each beginning with its key's number.
  function nameFunctionKeys(line) {
    const labels = functionButtons.map((_, i) => line.slice(i * 8, i * 8 + 8).trim());
    labelled = labels.every((label, i) => new RegExp(`^${i + 1}(\\D|$)`).test(label));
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
  function bottomLineChanged() {
    if (!touch || lineRead) return;
    lineRead = true;
    requestAnimationFrame(() => {
      lineRead = false;
      nameFunctionKeys(bottomLine());
    });
  }
  showFunctionKeys.addEventListener('click', () => openFunctionKeys(true));
  document.getElementById('hide-function-keys').addEventListener('click', () => openFunctionKeys(false));

  // The touch bar: each button with a key is that key.
  document.getElementById('touch-bar').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    onFirstInput();
    push(gameInput({ key: button.dataset.key }));
    if (functionKeys.contains(button)) openFunctionKeys(false);
    screen.focus({ preventScroll: true });
  });

  // The text field of a typed prompt: what changed in it goes to the game as the keys that make
  // the same change (Backspaces, then the new characters); ENTER ends the line.
  function showPrompt() {
    const wanted = touch && (prompt === 1 || prompt === 2);
    digits.classList.toggle('hidden', prompt !== 3);
    if (wanted === !typing.classList.contains('hidden')) return;
    typing.classList.toggle('hidden', !wanted);
    if (wanted) {
      typed.value = '';
      typedText = '';
      typed.focus({ preventScroll: true });
    } else if (document.activeElement === typed) {
      typed.blur();
      screen.focus({ preventScroll: true });
    }
  }
  typed.addEventListener('input', () => {
    const before = [...typedText];
    const now = [...typed.value];
    let same = 0;
    while (same < now.length && same < before.length && now[same] === before[same]) same += 1;
    for (let i = same; i < before.length; i += 1) pushKey(0, 8);
    now.slice(same).forEach(pushCharacter);
    typedText = typed.value;
    // One letter or digit is all the prompt takes.
    if (prompt === 2 && now.length) typed.value = typedText = '';
  });
  typed.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      pushKey(0, 27);
      typed.value = typedText = '';
      event.preventDefault();
    }
  });
  typing.addEventListener('submit', (event) => {
    event.preventDefault();
    pushKey(0, 13);
  });

  return {
    // The picture changed on the screen's last row.
    bottomLineChanged,
    // The prompt the program waits at: 0 none, 1 a typed line, 2 one letter or digit, 3 a menu choice.
    prompt: (kind, text, room) => {
      prompt = kind;
      typingPrompt.textContent = text.trim() || 'Type here';
      typed.maxLength = kind === 2 ? 1 : Math.max(1, room);
      showPrompt();
    },
  };
}
