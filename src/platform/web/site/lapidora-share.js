// The World's Hall of Fame: the shared Hall of Fame of lapidora-server when it serves the page,
// reached at the page's own origin. On a plain static host there is none and nothing changes.
// A score goes to it only once the player chose to share (off until turned on, remembered in the
// page's storage); a game to be sent waits in the play folder's outbox, one request a line as the
// window keeps it, until the server has answered for it (stored, or refused for good), so a
// game the server could not be reached for goes at the next start; a refused one is kept in the
// outbox's log with the server's reason, as the window keeps it. Nothing here is waited for by
// the program: it takes what came when it asks (nextOutcome, takeBest).
import { SHARE } from './lapidora-constants.js';

const SHARING = 'lapidora-sharing';
const SERVER = 'lapidora-server';
const GAME_NUMBER_LINE = 217;

// The Game number written in a saved game's text (its line 218, " 183 =Game number"), 0 when it
// has none.
export function gameNumberOf(text) {
  const line = String(text).split(/\r\n|\n|\r/)[GAME_NUMBER_LINE];
  const number = line === undefined ? NaN : parseFloat(line);
  return Number.isFinite(number) ? number : 0;
}

// The server's best scores as the program reads them (bestScoresOfPage): a first line empty when
// the server answered with them, else its status (0: not reached), then one line an entry, its
// fields parted by tabs. Tabs and line ends in a field are blanks.
export function bestScoresText(status, answer) {
  const entries = status === 200 && answer && Array.isArray(answer.entries) ? answer.entries : null;
  if (!entries) return `${status}\n`;
  const field = (value) => String(value ?? '').replace(/[\t\r\n]/g, ' ');
  const number = (value) => (typeof value === 'number' && Number.isFinite(value) ? String(value) : '0');
  const lines = entries.filter((entry) => entry && typeof entry === 'object').map((entry) => [
    number(entry.rank), field(entry.name), number(entry.score), number(entry.zavevos), number(entry.game), field(entry.date),
  ].join('\t'));
  return ['', ...lines].join('\n');
}

// `request(path, options)` resolves to { status, answer } (status 0 when the server was not
// reached, answer the JSON or null); `outbox` reads and writes the outbox's text (null: no file),
// `outboxLog` reads and writes its log's; `store` stores the play folder's files; `memory` is the page's storage (getItem, setItem);
// `onChange` hears that what the player may do changed.
export function createShare({ request, outbox, outboxLog, store, memory, onChange = () => {} }) {
  const recall = (key) => {
    try {
      return memory.getItem(key);
    } catch {
      return null;
    }
  };
  const remember = (key, value) => {
    try {
      memory.setItem(key, value);
    } catch {
      // The page may not keep anything: the choice then lasts while the page is open.
    }
  };
  // A page the server served before counts as served by it while the server is out of reach.
  let connected = recall(SERVER) === 'yes';
  let sharing = recall(SHARING) === 'on';
  let today = null;
  let offer = null;
  // The offered score was shared: said so until the next game starts.
  let shared = false;
  const outcomes = [];
  let best = null;
  let asked = 0;
  let delivering = false;
  let unreachable = false;

  const waiting = () => (outbox.read() || '').split('\n').filter(Boolean);

  async function learnToday() {
    const { status, answer } = await request('/api/today');
    if (status === 200 && answer && typeof answer.game === 'number') {
      today = answer;
      return true;
    }
    return status === 0 ? null : false;
  }

  // A refused request goes to the outbox's log with the server's reason and status; false when it
  // cannot be written (the game then stays in the outbox).
  function logRefusal(body, status, reason) {
    let line;
    try {
      line = JSON.parse(body);
    } catch {
      line = null;
    }
    if (!line || typeof line !== 'object' || Array.isArray(line)) line = { request: body };
    try {
      outboxLog.write(`${outboxLog.read() || ''}${JSON.stringify({ ...line, refused: reason, status })}\n`);
      return true;
    } catch {
      return false;
    }
  }

  // The requests waiting in the outbox, in their order, until the server cannot be reached.
  async function deliver() {
    if (delivering || !connected) return;
    delivering = true;
    try {
      for (let lines = waiting(); lines.length && !unreachable; lines = waiting()) {
        const body = lines[0];
        const { status, answer } = await request('/api/games', {
          method: 'POST', headers: { 'Content-Type': 'application/json' }, body,
        });
        if (status === 0 || status === 429 || status >= 500) {
          unreachable = true;
          outcomes.push({ kind: SHARE.notReached });
          break;
        }
        if (status === 200 || status === 201) {
          let game = 0;
          try {
            game = gameNumberOf(JSON.parse(body).game);
          } catch {
            game = 0;
          }
          await learnToday();
          const par = today && today.game === game && typeof today.par === 'number' ? today.par : null;
          outcomes.push({ kind: SHARE.stored, rank: answer?.rank, game, par });
        } else {
          const reason = answer && typeof answer.error === 'string' ? answer.error : `status ${status}`;
          outcomes.push({ kind: SHARE.refused, reason });
          if (!logRefusal(body, status, reason)) break;
        }
        const rest = waiting();
        rest.splice(rest.indexOf(body), 1);
        try {
          outbox.write(rest.length ? `${rest.join('\n')}\n` : null);
        } catch {
          // Left in the outbox, the game is sent again at the next start; the server keeps it once.
          break;
        }
        await store();
      }
    } finally {
      delivering = false;
    }
  }

  function keep(body) {
    try {
      outbox.write(`${outbox.read() || ''}${body}\n`);
    } catch {
      outcomes.push({ kind: SHARE.notKept });
      return;
    }
    unreachable = false;
    store().then(deliver, deliver);
  }

  return {
    // Whether the page is served by lapidora-server: its origin answers for the game of the day.
    start: async () => {
      const found = await learnToday();
      if (found !== null) {
        connected = found;
        remember(SERVER, found ? 'yes' : 'no');
      }
      onChange();
      await deliver();
    },
    connected: () => connected,
    state: () => ({ connected, sharing, offered: offer !== null, shared }),
    // A finished game in the Hall of Fame: sent when the player shares, else offered.
    score: (name, game) => {
      const body = JSON.stringify({ name, game });
      if (sharing) keep(body);
      else offer = body;
      onChange();
    },
    // "Share this score": the offered score goes, and the later ones too.
    shareOffered: () => {
      sharing = true;
      remember(SHARING, 'on');
      const body = offer;
      offer = null;
      if (body) {
        shared = true;
        keep(body);
      }
      onChange();
    },
    stopSharing: () => {
      sharing = false;
      remember(SHARING, 'off');
      onChange();
    },
    // The offer lapses when the next game starts.
    dropOffer: () => {
      if (offer === null && !shared) return;
      offer = null;
      shared = false;
      onChange();
    },
    nextOutcome: () => outcomes.shift() || null,
    askBest: () => {
      asked += 1;
      const question = asked;
      best = null;
      request('/api/hall').then(({ status, answer }) => {
        if (question === asked) best = bestScoresText(status, answer);
      });
    },
    takeBest: () => {
      const answer = best;
      best = null;
      return answer;
    },
    parOf: (game) => (today && today.game === game && typeof today.par === 'number' ? today.par : NaN),
  };
}

// Requests to the page's own origin: { status, answer }, status 0 when it was not reached.
export async function originRequest(path, options = {}) {
  try {
    const response = await fetch(path, { ...options, cache: 'no-store' });
    let answer = null;
    if ((response.headers.get('Content-Type') || '').includes('application/json')) {
      answer = await response.json().catch(() => null);
    }
    return { status: response.status, answer };
  } catch {
    return { status: 0, answer: null };
  }
}
