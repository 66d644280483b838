// What an uploaded file is taken as, by its name and size: the game's own rule for names decides
// a saved game's, and every refusal says why.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const page = process.env.LAPIDORA_PAGE;
const { LIMITS } = await import(`${page}/lapidora-constants.js`);
const { uploadKind } = await import(`${page}/lapidora-uploads.js`);

// The game's rule stands in as a rule that refuses the names it is told to, so the page is seen to
// ask it with the name a game is saved under.
function rule(...refused) {
  const asked = [];
  const isSavedGameName = (name) => {
    asked.push(name);
    return !refused.includes(name);
  };
  return { asked, isSavedGameName };
}

test('saved games and the Hall of Fame are taken by their names and sizes; others are refused with the reason', () => {
  const { asked, isSavedGameName } = rule('.hid', '.', '../up');
  const cases = [
    ['mine.lpd', 100, 'game'],
    ['MINE.LPD', 100, 'game'],
    ['a.b.lpd', 100, 'game'],
    ['lapidora.scr', 100, 'scores'],
    ['LAPIDORA.SCR', LIMITS.scoreFileBytes, 'scores'],
    ['.hid.lpd', 100, 'refused', 'cannot hold / or \\ or begin with .'],
    ['..lpd', 100, 'refused', 'cannot hold / or \\ or begin with .'],
    ['../up.lpd', 100, 'refused', 'cannot hold / or \\ or begin with .'],
    ['ninechars.lpd', 100, 'refused', '8 characters at most'],
    ['.lpd', 100, 'refused', 'is no saved game'],
    ['notes.txt', 100, 'refused', 'is no saved game'],
    ['big.lpd', LIMITS.savedGameBytes + 1, 'refused', 'does not read as a saved game'],
    ['lapidora.scr', LIMITS.scoreFileBytes + 1, 'refused', 'larger than a Hall of Fame can be'],
  ];
  for (const [name, size, kind, why] of cases) {
    const taken = uploadKind(name, size, isSavedGameName);
    assert.equal(taken.kind, kind, name);
    if (why) assert.ok(taken.why.startsWith(`${name} `) && taken.why.includes(why) && taken.why.endsWith('so it was not taken.'), taken.why);
  }
  assert.deepEqual(asked.slice(0, 3), ['mine', 'MINE', 'a.b']);
  assert.ok(!asked.includes('notes.txt') && !asked.includes('lapidora'));
});
