// The keys of the page: what the program gets for a key, and what the touch bar offers for each
// screen, read as the screen reads.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { CHARACTER, INPUT, PROMPT, SCAN } = await import(`${page}/lapidora-constants.js`);
const { barKeys, functionKeyNames, gameInput } = await import(`${page}/lapidora-keys.js`);

const key = (name, modifiers = {}) => ({ key: name, ctrlKey: false, altKey: false, metaKey: false, ...modifiers });

test('keys reach the program as its key codes, and the browser keeps its own', () => {
  const cases = [
    [key('ArrowUp'), { kind: INPUT.key, a: 1, b: SCAN.ArrowUp }],
    [key('PageDown'), { kind: INPUT.key, a: 1, b: SCAN.PageDown }],
    [key('F1'), { kind: INPUT.key, a: 1, b: SCAN.F1 }],
    [key('F10'), { kind: INPUT.key, a: 1, b: SCAN.F1 + 9 }],
    [key('Enter'), { kind: INPUT.key, a: 0, b: CHARACTER.Enter }],
    [key('Escape'), { kind: INPUT.key, a: 0, b: CHARACTER.Escape }],
    [key('q', { ctrlKey: true }), { kind: INPUT.key, a: 0, b: CHARACTER.CtrlQ }],
    [key('A', { ctrlKey: true }), { kind: INPUT.key, a: 0, b: CHARACTER.CtrlA }],
    [key('é'), { kind: INPUT.character, a: 0xe9 }],
    [key('@', { altKey: true, ctrlKey: true, getModifierState: (name) => name === 'AltGraph' }), { kind: INPUT.character, a: 64 }],
    [key('d', { altKey: true }), null],
    [key('l', { ctrlKey: true }), null],
    [key('F11'), null],
    [key('Tab'), null],
    [key('Shift'), null],
  ];
  for (const [event, wanted] of cases) assert.deepEqual(gameInput(event), wanted, event.key);
});

// A screen of 25 rows of 80 characters with the given rows' text at their columns.
function screen(...placed) {
  const rows = Array.from({ length: 25 }, () => ' '.repeat(80));
  for (const [row, column, text] of placed) {
    rows[row - 1] = (rows[row - 1].slice(0, column - 1) + text + rows[row - 1].slice(column - 1 + text.length)).slice(0, 80);
  }
  return rows;
}
const labels = (bar) => bar.keys.map((shown) => shown.label);
const sent = (bar) => bar.keys.map((shown) => shown.key);

const menu = [[1, 60, ' ** Lapidora **'], [14, 60, 'Select by number:'], [17, 60, 'Change color with'], [18, 60, 'Up arrow:Board'],
              [19, 60, 'Down arrow:Edge'], [20, 60, 'Right arrow:Stone1'], [21, 60, 'Left arrow:Stone2']];

test('the menu offers its choices, the colour keys as its lines name them, and Continue only when offered', () => {
  const plain = barKeys(PROMPT.menuChoice, screen(...menu));
  assert.deepEqual(labels(plain), ['1', '2', '3', '4', '5', '6', '7', '8', '9', '↑ Board', '↓ Edge', '→ Stone1', '← Stone2']);
  assert.deepEqual(sent(plain).slice(9), ['ArrowUp', 'ArrowDown', 'ArrowRight', 'ArrowLeft']);
  assert.equal(plain.field, false);
  const kept = barKeys(PROMPT.menuChoice, screen(...menu, [16, 60, 'C=Continue game']));
  assert.deepEqual(kept.keys[0], { key: 'C', label: 'Continue', hint: 'Continue game' });
  const elsewhere = barKeys(PROMPT.menuChoice, screen(...menu, [16, 60, 'In play elsewhere']));
  assert.ok(!sent(elsewhere).includes('C'));
  // Every letter command the menu names below its choices is a key of the bar, named as it reads.
  const commands = barKeys(PROMPT.menuChoice, screen(...menu, [22, 60, 'R= Reset colors'], [23, 1, 'Sounds:ON   Timer:OFF'],
                                                     [23, 60, 'B= Black&White'],
                                                     [24, 1, 'S=Save Setup  L=Load Setup  D=Start Demo  M=Mouse']));
  assert.deepEqual(sent(commands).slice(13), ['R', 'B', 'S', 'L', 'D', 'M']);
  assert.deepEqual(labels(commands).slice(13), ['R', 'B', 'S', 'L', 'D', 'M']);
  assert.deepEqual(commands.keys.slice(13).map((shown) => shown.hint),
                   ['R=Reset colors', 'B=Black&White', 'S=Save Setup', 'L=Load Setup', 'D=Start Demo', 'M=Mouse']);
  const today = barKeys(PROMPT.menuChoice, screen(...menu, [4, 60, 'T=Game of the day'], [16, 60, 'C=Continue game']));
  assert.deepEqual(sent(today).slice(0, 3), ['C', 'T', '1']);
  assert.deepEqual(today.keys[1], { key: 'T', label: 'Today', hint: 'Game of the day' });
});

test('each question is answered by its own keys, and nothing else is offered', () => {
  const cases = [
    ['a game\'s turn', PROMPT.turn, screen(), ['-', '+', '%', '?', 'E', 'H', 'Enter', '1', '2', '3', '4', '0']],
    ['the kept game\'s question', PROMPT.yesNo, screen([25, 1, 'Game 183 is kept, 2 stones laid. Drop it and start a new game? Y/N']), ['Y', 'N']],
    ['F9\'s question', PROMPT.resetOrMenu, screen([24, 61, ' R=Reset M=Menu  ']), ['R', 'M', 'Escape']],
    ['the intro', PROMPT.intro, screen([1, 1, '╔════']), []],
    ['the Hall of Fame listed', PROMPT.none, screen([24, 2, 'Press SPACE for more scores or press S to stop listing']), [' ', 'S']],
    ['a score saved', PROMPT.none, screen([24, 50, '  Press SPACE to continue']), [' ']],
    ['this browser\'s Hall of Fame, the World offered', PROMPT.none, screen([24, 2, 'W=World'], [24, 40, 'Press SPACE to continue']),
     ['W', ' ']],
    ['the World\'s Hall of Fame', PROMPT.none, screen([24, 2, 'L=This browser'], [24, 40, 'Press SPACE to continue']), ['L', ' ']],
    ['the saved games listed', PROMPT.none, screen([23, 60, 'Press ENTER   ']), ['Enter']],
    ['the help viewer', PROMPT.none, screen([25, 1, 'ENTER/PgDn=Next PgUp=Previous Home=First End=Last Page,P=PrintAll,Esc= Exit']),
     ['PageDown', 'PageUp', 'Home', 'End', 'P', 'Escape']],
    ['the demo', PROMPT.none, screen([24, 1, '          Press either mouse button to pause and restart demo']), []],
  ];
  for (const [name, prompt, rows, wanted] of cases) assert.deepEqual(sent(barKeys(prompt, rows)), wanted, name);
  assert.deepEqual(labels(barKeys(PROMPT.resetOrMenu, screen([24, 61, ' R=Reset M=Menu  ']))), ['R=Reset', 'M=Menu', 'Back']);
  assert.deepEqual(labels(barKeys(PROMPT.none, screen([24, 2, 'L=This browser'], [24, 40, 'Press SPACE to continue']))),
                   ['This browser', 'SPACE']);
});

test('a typed prompt is answered in the text field, without keys', () => {
  for (const prompt of [PROMPT.line, PROMPT.character]) assert.deepEqual(barKeys(prompt, screen()), { keys: [], field: true });
});

test('the function keys are named by the label line, and only a label line names them', () => {
  const line = '1=Auto  2=Time  3=Pause 4=Save  5=Match 6=Hint  7=Sound 8=Setup 9=Menu  10=End  ';
  assert.deepEqual(functionKeyNames(line), ['1=Auto', '2=Time', '3=Pause', '4=Save', '5=Match', '6=Hint', '7=Sound', '8=Setup',
                                            '9=Menu', '10=End']);
  assert.equal(functionKeyNames('S=Save Setup  L=Load Setup  D=Start Demo'), null);
  assert.equal(functionKeyNames(' '.repeat(80)), null);
});
