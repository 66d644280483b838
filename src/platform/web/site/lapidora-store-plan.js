// What the page's store decides, apart from the storage itself: which files changed here, what
// bringing in another tab's files does, which writes would replace a version this tab never read
// and what is done about each, and what an error of the browser's storage means to the player.
import { FILES, REFUSAL } from './lapidora-constants.js';

// Files of the play folder that stay in the tab: the game's texts come with the page, the
// listing and the lock are the tab's own, the printout is offered for download, and a name
// beginning with "." is a file half written.
export function staysHere(name, texts) {
  return texts.includes(name) || name.startsWith('.') || [FILES.listing, FILES.scoreLock, FILES.printout].includes(name);
}

// The files written, replaced or removed here since they were stored: `local` maps each file here
// to its signature, `known` each stored file this tab has to what it knows of it ({ signature }).
export function changesOf(local, known) {
  const written = [...local.keys()].filter((name) => known.get(name)?.signature !== local.get(name));
  const removed = [...known.keys()].filter((name) => !local.has(name));
  return { written, removed };
}

// What bringing in the stored files does here: `stored` maps each stored file to its version.
// Files new or changed there are taken (`take`); files gone there are removed here when they are
// as they were stored (`drop`) and forgotten either way (`forget`). A file changed here and not
// stored yet stays as it is.
export function bringInPlan(stored, known, local) {
  const unchangedHere = (name) => known.has(name) && local.get(name) === known.get(name).signature;
  const take = [...stored.keys()].filter((name) => known.get(name)?.version !== stored.get(name)
                                                    && (!known.has(name) || unchangedHere(name)));
  const forget = [...known.keys()].filter((name) => !stored.has(name));
  return { take, drop: forget.filter(unchangedHere), forget };
}

// The files of a store that another tab stored (or removed) since this tab read them: the version
// stored now differs from the version this tab knows (none for a file it never had stored).
export function staleFiles(names, known, stored) {
  return names.filter((name) => stored.get(name) !== known.get(name)?.version);
}

// What is done when a file was stored by another tab since this one read it: the Hall of Fame is
// read again and the scores of both joined ('join'); a saved game or a set-up file is the
// player's to keep or not ('ask'); the files only one tab writes at a time (the kept game, which
// its tab holds a lock for, and "next" and "games", written under the Hall of Fame's lock) are
// written as they are ('write').
export function staleAction(name) {
  if (name === FILES.scores) return 'join';
  if (name.toLowerCase().endsWith(FILES.savedGameSuffix) || /^settings\.lp.$/i.test(name)) return 'ask';
  return 'write';
}

// Whether a store must compare the stored versions first: not when it only writes files that are
// written as they are.
export const needsCheck = (names) => names.some((name) => staleAction(name) !== 'write');

// The refusal an error of the browser's storage stands for: its quota, storage taken away (the
// database deleted or closed and not to be opened again), blocked, or failed otherwise.
export function refusalOf(error) {
  switch (error && error.name) {
    case 'QuotaExceededError': return REFUSAL.full;
    case 'InvalidStateError':
    case 'NotFoundError': return REFUSAL.removed;
    case 'SecurityError':
    case 'NotAllowedError': return REFUSAL.blocked;
    default: return REFUSAL.failed;
  }
}

// What a refusal means, for the page's own note.
export function refusalText(refusal) {
  switch (refusal) {
    case REFUSAL.full: return 'the browser\'s storage for this page is full';
    case REFUSAL.removed: return 'the browser\'s storage for this page was removed';
    case REFUSAL.blocked: return 'the browser does not let this page keep files';
    case REFUSAL.otherKept: return 'another tab saved it since, and that one was kept';
    default: return 'the browser\'s storage failed';
  }
}
