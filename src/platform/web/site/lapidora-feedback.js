// Feedback at the tap on a touch screen: the option "stones show at once" (a stone laid shows at
// once and its match tune plays after it), on for a touch screen unless the player turned it off
// here, remembered, and off for keys and the mouse; and a refused move's reason, shown on the
// page for a moment. The game keeps the tune first wherever this option is off.
import { MOVE } from './lapidora-constants.js';

const REASON_MS = 2500;
const MEMORY_KEY = 'lapidora-stones-at-once';

// The page's words for a refused move.
export const REFUSAL_WORDS = {
  [MOVE.offBoard]: 'That is no square of the board.',
  [MOVE.occupied]: 'A stone lies there already.',
  [MOVE.noNeighbour]: 'A stone goes next to another stone.',
  [MOVE.mismatch]: 'The stone does not match its neighbours there.',
};

// Whether a laid stone shows before its tune: only on a touch screen, there unless the player
// turned it off (`kept`: 'on', 'off' or null for never chosen).
export function stonesAtOnce(touch, kept) {
  return touch && kept !== 'off';
}

// `key`: the option's button (aria-pressed); `note`: the element that shows a refusal's reason;
// `memory`: localStorage or a stand-in; `touch()`: whether the page is used by touch now.
export function createFeedback({ key, note, memory, touch }) {
  let kept = null;
  try {
    kept = memory.getItem(MEMORY_KEY);
  } catch {
    kept = null;
  }
  const show = () => key.setAttribute('aria-pressed', String(stonesAtOnce(true, kept)));
  show();
  key.addEventListener('click', () => {
    kept = stonesAtOnce(true, kept) ? 'off' : 'on';
    try {
      memory.setItem(MEMORY_KEY, kept);
    } catch {
      // A browser that keeps nothing for the page: the choice holds for this visit.
    }
    show();
  });

  let timer = null;
  return {
    stonesAtOnce: () => stonesAtOnce(touch(), kept),
    // A move the player made (a MOVE): a refused one says why, on a touch screen, for a moment.
    moveMade: (outcome) => {
      const words = REFUSAL_WORDS[outcome];
      if (!words || !touch()) return;
      note.textContent = words;
      note.classList.remove('hidden');
      clearTimeout(timer);
      timer = setTimeout(() => note.classList.add('hidden'), REASON_MS);
    },
  };
}
