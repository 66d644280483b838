// The keys of the page as the program takes them, and the keys a touch screen's bar offers for
// what the program waits at and what its screen reads. Nothing here touches the page.
import { CHARACTER, INPUT, PROMPT, SCAN } from './lapidora-constants.js';

const plainKeys = { Enter: CHARACTER.Enter, Escape: CHARACTER.Escape, Backspace: CHARACTER.Backspace };
const extendedKeys = Object.fromEntries(Object.entries(SCAN).filter(([name]) => name !== 'F1'));

// The program's input for a key, or null for a key that is the browser's: Alt and Meta
// combinations, Ctrl with anything but Q and A, Tab and the keys the game has no use for.
export function gameInput(event) {
  const { key } = event;
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  if (event.ctrlKey && !event.altKey && !event.metaKey && /^[qa]$/i.test(key)) {
    return { kind: INPUT.key, a: 0, b: key.toLowerCase() === 'q' ? CHARACTER.CtrlQ : CHARACTER.CtrlA };
  }
  if (key.length === 1 && altGraph && !event.metaKey) return { kind: INPUT.character, a: key.codePointAt(0) };
  if (event.altKey || event.ctrlKey || event.metaKey) return null;
  if (key in extendedKeys) return { kind: INPUT.key, a: 1, b: extendedKeys[key] };
  const fKey = /^F([1-9]|10)$/.exec(key);
  if (fKey) return { kind: INPUT.key, a: 1, b: SCAN.F1 + Number(fKey[1]) - 1 };
  if (key in plainKeys) return { kind: INPUT.key, a: 0, b: plainKeys[key] };
  if ([...key].length === 1) return { kind: INPUT.character, a: key.codePointAt(0) };
  return null;
}

const barKey = (name, label, hint = label) => ({ key: name, label, hint });
const digits = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => barKey(String(from + i), String(from + i)));

// A game's turn: laying, taking back, passing, the hint, Easy mode, the quick help, the tunes.
const turnKeys = [
  barKey('-', 'Take back'), barKey('+', 'Lay again'), barKey('%', 'Pass'), barKey('?', 'Hint'), barKey('E', 'Easy'),
  barKey('H', 'Help'), barKey('Enter', 'ENTER'),
  barKey('1', 'Tune 1'), barKey('2', 'Tune 2'), barKey('3', 'Tune 3'), barKey('4', 'Tune 4'), barKey('0', 'No tune'),
];

// The menu's colour keys, labelled as its lines read ("Up arrow:Board").
const colourKeys = [['ArrowUp', 'Up', '↑'], ['ArrowDown', 'Down', '↓'], ['ArrowRight', 'Right', '→'], ['ArrowLeft', 'Left', '←']];

// The menu's letter commands below its choices, as its rows read them ("R= Reset colors",
// "S=Save Setup  L=Load Setup  D=Start Demo  K=Keyboard"): each a letter, "=", and words parted by
// single blanks; a key shows the letter, as the screen beside it does, and is named as the row
// reads. "C" and "T" are offered by names of their own.
const menuCommand = /(?:^|\s)([A-SU-Z])= ?(\S+(?: \S+)*)/g;
const MENU_COMMAND_ROWS = [17, 24];

// What the screen asks where the program waits for any key, as its bottom rows read: the keys and
// their labels for the first phrase found.
const phrases = [
  [/ENTER\/PgDn=Next/, [barKey('PageDown', 'Next'), barKey('PageUp', 'Previous'), barKey('Home', 'First'), barKey('End', 'Last'),
                        barKey('P', 'Print all'), barKey('Escape', 'Exit')]],
  [/press S to stop/, [barKey(' ', 'SPACE', 'More scores'), barKey('S', 'S', 'Stop listing')]],
  [/Press SPACE/, [barKey(' ', 'SPACE', 'Continue')]],
  [/Press ENTER|press the ENTER key/, [barKey('Enter', 'ENTER')]],
  [/Press (a|any) key|Press for more/i, [barKey(' ', 'Go on')]],
];

// The keys of the touch bar for the prompt the program waits at and the screen's 25 text rows;
// `field`: a typed prompt, answered in the text field. Keys that mean nothing there are not
// offered.
export function barKeys(prompt, rows) {
  const row = (number) => rows[number - 1] || '';
  switch (prompt) {
    case PROMPT.line:
    case PROMPT.character:
      return { keys: [], field: true };
    case PROMPT.menuChoice: {
      const keys = digits(1, 9);
      if (rows.some((line) => line.includes('T=Game of the day'))) keys.unshift(barKey('T', 'Today', 'Game of the day'));
      if (row(16).includes('C=Continue game')) keys.unshift(barKey('C', 'Continue', 'Continue game'));
      for (const [name, word, arrow] of colourKeys) {
        const colour = rows.map((line) => new RegExp(`${word} arrow:(\\S+)`).exec(line)).find(Boolean);
        if (colour) keys.push(barKey(name, `${arrow} ${colour[1]}`, `${word} arrow: ${colour[1]}`));
      }
      for (const line of rows.slice(MENU_COMMAND_ROWS[0] - 1, MENU_COMMAND_ROWS[1])) {
        for (const [, letter, words] of line.matchAll(menuCommand)) {
          if (letter !== 'C') keys.push(barKey(letter, letter, `${letter}=${words}`));
        }
      }
      return { keys, field: false };
    }
    case PROMPT.yesNo:
      return { keys: [barKey('Y', 'Y', 'Yes'), barKey('N', 'N', 'No')], field: false };
    case PROMPT.resetOrMenu: {
      const answers = row(24).match(/\b[RM]=\S+/g) || [];
      return { keys: [...answers.map((answer) => barKey(answer[0], answer)), barKey('Escape', 'Back', 'Back to the game')], field: false };
    }
    case PROMPT.turn:
      return { keys: turnKeys, field: false };
    case PROMPT.intro:
      return { keys: [], field: false };
    default: {
      const asked = rows.slice(19).join('\n');
      const found = phrases.find(([pattern]) => pattern.test(asked));
      // The Hall of Fame's lists offer each other on row 24: "W=World", "L=This browser".
      const lists = [...row(24).matchAll(/\b([WL])=(\S+(?: \S+)*)/g)].map(([, key, name]) => barKey(key, name));
      return { keys: [...lists, ...(found ? found[1] : [])], field: false };
    }
  }
}

// The function keys' names from the screen's last row: ten fields of eight columns, each
// beginning with its key's number ("4=Save"); none when the row shows no labels.
export function functionKeyNames(line) {
  const labels = Array.from({ length: 10 }, (_, i) => line.slice(i * 8, i * 8 + 8).trim());
  return labels.every((label, i) => new RegExp(`^${i + 1}(\\D|$)`).test(label)) ? labels : null;
}
