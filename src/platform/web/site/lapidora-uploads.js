// What an uploaded file is taken as, by its name and size, before its bytes are read by the game's
// own readers.
import { FILES, LIMITS } from './lapidora-constants.js';

// An uploaded file by its name and size: a saved game ('game': NAME.lpd, with NAME a name the game
// saves under, as `isSavedGameName` says, and no longer than a typed name), the Hall of Fame
// ('scores'), or refused with the reason the player is told.
export function uploadKind(name, size, isSavedGameName) {
  const refused = (why) => ({ kind: 'refused', why: `${name} ${why}, so it was not taken.` });
  const suffix = FILES.savedGameSuffix;
  if (name.toLowerCase() === FILES.scores) {
    return size > LIMITS.scoreFileBytes ? refused(`is larger than a Hall of Fame can be (${LIMITS.scoreFileBytes >> 20} MB)`)
                                        : { kind: 'scores' };
  }
  if (!name.toLowerCase().endsWith(suffix) || name.length === suffix.length) {
    return refused(`is no saved game (NAME${suffix}) or Hall of Fame (${FILES.scores})`);
  }
  const stem = name.slice(0, -suffix.length);
  if (!isSavedGameName(stem)) return refused('is no name a game is saved under: a name cannot hold / or \\ or begin with .');
  if ([...stem].length > LIMITS.savedGameName) {
    return refused(`has a longer name than a game is loaded by (${LIMITS.savedGameName} characters at most)`);
  }
  if (size > LIMITS.savedGameBytes) return refused('does not read as a saved game');
  return { kind: 'game' };
}
