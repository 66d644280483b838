// The game played by ear: everything here is read from the accessibility tree, as a screen reader
// reads it (the DevTools protocol's Accessibility.getFullAXTree), and played with keys alone. The
// menu's lines, a prompt, the board's 96 squares, the stone to lay and the keys are in the tree; a
// stone laid by the keyboard is said in the live region; a whole game of 66 stones is played to
// its end from what the tree says; axe-core finds nothing serious or critical on the menu, in a
// game, in the Hall of Fame and in the help viewer, on the desktop and on a phone; and the focus
// shows on the game and on the upload control.
import { createRequire } from 'node:module';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SQUARE = /^row (\d+), column (\d+)(, edge)?: (.*)$/;

// What the tree says: its texts in order (paragraphs and static texts), the board's squares, the
// live region's words and the game's description (its keys).
export async function readTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textOf = (node) => {
    if (!node || node.ignored) return '';
    if (node.role?.value === 'StaticText') return node.name?.value || '';
    return (node.childIds || []).map((id) => textOf(byId.get(id))).filter(Boolean).join(' ');
  };
  const shown = nodes.filter((node) => !node.ignored);
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;
  const squares = shown.filter((node) => node.role?.value === 'gridcell').map((node) => {
    const [, row, column, edge, what] = SQUARE.exec(node.name?.value || '') || [];
    return { row: Number(row), column: Number(column), edge: Boolean(edge), what, selected: property(node, 'selected') === true };
  });
  const log = shown.find((node) => node.role?.value === 'log');
  const saidNodes = (log?.childIds || []).map((id) => byId.get(id)).filter((node) => node && !node.ignored);
  const said = saidNodes.map(textOf);
  // The page's texts, but for the words said.
  const paragraphs = shown.filter((node) => node.role?.value === 'paragraph' && node.parentId !== log?.nodeId).map(textOf);
  const game = shown.find((node) => node.role?.value === 'application');
  return {
    paragraphs, squares,
    said: said.join(' '),
    // The latest words said: the node's id tells words said again apart.
    latest: saidNodes.length ? { id: saidNodes.at(-1).nodeId, words: said.at(-1) } : { id: null, words: '' },
    game: game && { name: game.name?.value, description: game.description?.value || '' },
    line: (pattern) => paragraphs.find((text) => pattern.test(text)),
  };
}

async function waitForTree(cdp, wanted, what, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const tree = await readTree(cdp);
    if (wanted(tree)) return tree;
    if (Date.now() > until) throw new Error(`the accessibility tree did not show ${what}: ${tree.paragraphs.join(' | ')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The shorter way round the board's wrapping edges: the key and how often to press it.
function way(from, to, size, forward, backward) {
  const ahead = (to - from + size) % size;
  return ahead <= size / 2 ? [forward, ahead] : [backward, size - ahead];
}

// From the menu, as the tree reads it: "Select a game", its number, then the game's turns until
// none is left, each stone laid on a square the tree says it fits (the most sides, inner squares
// first, the nearest) or passed where it fits nowhere; ENTER ends it. Returns the squares laid.
async function playWholeGame(page, cdp, check) {
  const menu = await waitForTree(cdp, (tree) => tree.line(/Select a game/), 'the menu');
  const [, choice] = /(\d)\.\s*Select a game/.exec(menu.line(/Select a game/));
  await page.keyboard.press(choice);
  await waitForTree(cdp, (tree) => /Game Number/.test(tree.said), 'the question for a Game number');
  await page.keyboard.type('183');
  await page.keyboard.press('Enter');
  let tree = await waitForTree(cdp, (tree) => tree.squares.length === 96 && tree.line(/^Stone to lay: /), 'the board');
  check(tree.game?.description.includes('ENTER lays the stone') && tree.game.description.includes('% passes'),
        `the game's keys are not in the tree: "${tree.game?.description}"`);
  // Alt+S reads out the stone to lay and the panel's status.
  await page.keyboard.press('Alt+s');
  await waitForTree(cdp, (tree) => /^Stone to lay: ellipse with a centre box. Time:.*Stones left: 65/.test(tree.latest.words), 'the status read out');
  // The hint names the square where its stone blinks; a key goes on, the cursor on that square.
  await page.keyboard.press('?');
  const hinted = await waitForTree(cdp, (tree) => /scores best at row \d+, column \d+/.test(tree.said), 'the hint\'s square');
  const [, hintRow, hintColumn] = /scores best at row (\d+), column (\d+)/.exec(hinted.said).map(Number);
  await page.keyboard.press('Space');
  await waitForTree(cdp, (tree) => tree.squares.some((s) => s.selected && s.row === hintRow && s.column === hintColumn),
                    'the cursor on the hint\'s square');
  let laid = 0;
  // A turn is told by the stone to lay and the stones left after it; the tree is read until two
  // readings agree, as the panel's text follows the board's words by a frame.
  const turnOf = (tree) => {
    const [stone, left] = [tree.line(/^(Stone to lay: |No stone to lay)/), tree.line(/^Stones left:/)];
    return stone && left && tree.squares.length === 96 ? `${stone} ${left}` : null;
  };
  const settled = async () => {
    for (let last = null; ;) {
      const now = await waitForTree(cdp, turnOf, 'a turn');
      if (last && turnOf(now) === turnOf(last)) return now;
      last = now;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  };
  // A move's words said in the live region, after those said before it.
  const saidAfter = (before, pattern, what) => waitForTree(cdp, (tree) => tree.latest.id !== before.latest.id
    && tree.said.split(/(?<=\.) (?=[A-Z])/).some((words) => pattern.test(words)), what);
  tree = await settled();
  for (let turn = 0; turn < 80 && !tree.line(/^No stone to lay/); turn += 1) {
    // The game may ask for a key first (no legal move): the message rows say which.
    if (tree.line(/press the ENTER key/)) {
      await page.keyboard.press('Enter');
      tree = await waitForTree(cdp, (tree) => !tree.line(/press the ENTER key/), 'the message answered');
    }
    // The first arrow brings the cursor from the stone to lay onto the board.
    if (!tree.squares.some((square) => square.selected)) {
      await page.keyboard.press('ArrowRight');
      tree = await waitForTree(cdp, (tree) => tree.squares.some((square) => square.selected), 'the cursor on the board');
    }
    const before = tree;
    const fits = tree.squares.filter((square) => /fits here/.test(square.what));
    if (!fits.length) {
      await page.keyboard.press('%');
      await saidAfter(before, /^Passed the /, 'the pass in the live region');
    } else {
      const at = tree.squares.find((square) => square.selected);
      const sides = (square) => Number(/(\d) sides? match/.exec(square.what)[1]) * 2 - (square.edge ? 1 : 0);
      const distance = (square) => Math.abs(square.row - at.row) + Math.abs(square.column - at.column);
      const target = fits.sort((a, b) => sides(b) - sides(a) || distance(a) - distance(b))[0];
      const [rowKey, rows] = way(at.row, target.row, 8, 'ArrowDown', 'ArrowUp');
      const [columnKey, columns] = way(at.column, target.column, 12, 'ArrowRight', 'ArrowLeft');
      for (let i = 0; i < rows; i += 1) await page.keyboard.press(rowKey);
      for (let i = 0; i < columns; i += 1) await page.keyboard.press(columnKey);
      await waitForTree(cdp, (tree) => tree.squares.some((s) => s.selected && s.row === target.row && s.column === target.column),
                        `the cursor on row ${target.row}, column ${target.column}`);
      await page.keyboard.press('Enter');
      const words = new RegExp(`laid at row ${target.row}, column ${target.column}(, edge)?: `);
      await saidAfter(before, words, `"${words.source}" in the live region`);
      laid += 1;
    }
    tree = await settled();
  }
  check(tree.line(/^No stone to lay/), `the game by ear did not reach its last stone: ${tree.line(/^Stone to lay/)}`);
  await waitForTree(cdp, (tree) => /ENTER or F10 ends the game/.test(tree.said), 'how to end the game');
  await page.keyboard.press('Enter');
  await waitForTree(cdp, (tree) => tree.line(/Final Score/) && /The game ends: final score \d+/.test(tree.said), 'the final score', 30);
  return laid;
}

// Waits for what the tree should show, pressing SPACE where the screen asks for it meanwhile.
async function untilAsked(page, cdp, wanted, what) {
  const until = Date.now() + 30000;
  for (;;) {
    const tree = await readTree(cdp);
    if (wanted(tree)) return tree;
    if (tree.line(/Press SPACE/)) await page.keyboard.press('Space');
    if (Date.now() > until) throw new Error(`the accessibility tree did not show ${what}: ${tree.paragraphs.join(' | ')}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// axe-core on the page as it stands: the serious and critical findings, named.
async function axeFindings(page, where) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) await page.addScriptTag({ path: axeScript });
  // Every rule, the experimental ones too (the name of a key against its visible text is one).
  const { violations } = await page.evaluate(() => window.axe.run(document, {
    rules: Object.fromEntries(window.axe.getRules().map(({ ruleId }) => [ruleId, { enabled: true }])),
  }));
  return violations.filter((found) => ['serious', 'critical'].includes(found.impact))
    .map((found) => `${where}: ${found.id} (${found.impact}) at ${found.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

// The intro and the title by keys, up to the menu.
async function toMenu(page, cdp) {
  await page.waitForFunction(() => LapidoraPage.takesKeys(), null, { timeout: 60000, polling: 100 });
  await page.keyboard.press('Space');
  await page.waitForTimeout(1500);
  await page.keyboard.press('Space');
  return waitForTree(cdp, (tree) => tree.line(/Select a game/), 'the menu', 30);
}

export async function checkEar(browser, address, watched, check) {
  const findings = [];
  // Without sound the tunes take no time: the whole game goes at the speed of its keys.
  const quiet = `${address}&switches=/NS`;
  const desktop = watched(await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage(), 'by ear');
  const cdp = await desktop.context().newCDPSession(desktop);
  await desktop.goto(quiet);
  await desktop.locator('#screen').focus();
  const menu = await toMenu(desktop, cdp);
  check(['1. Random game', '8. Hall of Fame', '9. Quit'].every((line) => menu.paragraphs.some((text) => text.includes(line))),
        `the menu's lines are not in the tree: ${menu.paragraphs.join(' | ')}`);
  check(menu.game?.name === 'The game', `the game is not named in the tree: ${JSON.stringify(menu.game)}`);
  // The focus ring shows around the game.
  const ring = await desktop.evaluate(() => getComputedStyle(document.getElementById('stage')).outlineStyle);
  check(ring === 'solid', `no focus ring around the game: ${ring}`);
  findings.push(...await axeFindings(desktop, 'desktop menu'));
  // The upload's input, reached by Tab, outlines its label.
  await desktop.locator('#show-files').focus();
  await desktop.keyboard.press('Tab');
  const upload = await desktop.evaluate(() => [document.activeElement.id,
    getComputedStyle(document.querySelector('.file-button')).outlineStyle]);
  check(upload[0] === 'upload' && upload[1] === 'solid', `the upload control takes no visible focus: ${upload}`);
  await desktop.locator('#screen').focus();

  const laid = await playWholeGame(desktop, cdp, check);
  check(laid > 40, `only ${laid} stones were laid by ear`);
  findings.push(...await axeFindings(desktop, 'desktop game over'));
  await desktop.context().close();

  // A game in progress, the Hall of Fame and the help viewer, on the desktop and on a phone.
  for (const [name, options] of [['desktop', { viewport: { width: 1280, height: 800 } }], ['phone', phone]]) {
    const page = watched(await (await browser.newContext(options)).newPage(), `${name} by ear`);
    const session = await page.context().newCDPSession(page);
    await page.goto(quiet);
    await page.locator('#screen').focus();
    await toMenu(page, session);
    if (name === 'phone') findings.push(...await axeFindings(page, 'phone menu'));
    await page.keyboard.press('3');
    await waitForTree(session, (tree) => /Game Number/.test(tree.said), 'the question for a Game number');
    await page.keyboard.type('183');
    await page.keyboard.press('Enter');
    const game = await waitForTree(session, (tree) => tree.squares.length === 96, 'the board');
    check(game.squares.some((square) => square.what === 'plain diamond' && square.row === 1 && square.column === 1),
          `${name}: the starting stones are not on the board in the tree`);
    check(game.line(/^Stone to lay: ellipse with a centre box$/), `${name}: the stone to lay is not in the tree`);
    findings.push(...await axeFindings(page, `${name} game`));
    await page.keyboard.press('F10');
    await untilAsked(page, session, (tree) => tree.line(/Name of Player/), 'the question for a name');
    await page.keyboard.type('Ear');
    await page.keyboard.press('Enter');
    await untilAsked(page, session, (tree) => tree.line(/Select by number/), 'the menu after the game');
    await page.keyboard.press('8');
    await waitForTree(session, (tree) => tree.line(/The best 20 scores/), 'the Hall of Fame');
    findings.push(...await axeFindings(page, `${name} Hall of Fame`));
    await untilAsked(page, session, (tree) => tree.line(/Select by number/), 'the menu after the Hall of Fame');
    await page.keyboard.press('7');
    await waitForTree(session, (tree) => tree.line(/the help text/) && tree.line(/Esc= Exit/), 'the help viewer');
    findings.push(...await axeFindings(page, `${name} help viewer`));
    await page.close();
  }
  for (const finding of findings) check(false, `axe: ${finding}`);
}
