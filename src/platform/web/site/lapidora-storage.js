// The play directory kept in the browser's storage, as the desktop game keeps its folder: every
// file is a record of its own in IndexedDB (the records IDBFS kept, so the files of earlier
// visits are found), with a version that changes with every write. A tab brings in what other
// tabs stored before the program opens a file, and stores only the files it changed itself; a
// store writes a file only over the version this tab read (checked and written in one
// transaction, under the folder's Web Lock), so a tab whose copy is stale reads again and joins
// (the Hall of Fame), asks (a saved game or a set-up file) or, for the files one tab writes at a
// time, writes. A store counts once its transaction is complete; a refused one puts the files back
// as they are stored, so nothing is listed that is not stored. The lock file's place is taken by
// a Web Lock shared by every tab. A database deleted under the page is opened again.
import { FILES, REFUSAL } from './lapidora-constants.js';
import { bringInPlan, changesOf, needsCheck, refusalOf, refusalText, staleAction, staleFiles, staysHere } from './lapidora-store-plan.js';

const DATABASE = '/lapidora';
const STORE = 'FILE_DATA';
const VERSION = 21;

function request(operation) {
  return new Promise((resolve, reject) => {
    operation.onsuccess = () => resolve(operation.result);
    operation.onerror = () => reject(operation.error);
  });
}

const versionOf = (record) => record.version || (record.timestamp instanceof Date ? record.timestamp.getTime() : 0);
const newVersion = () => `${Date.now()}-${Math.random().toString(36).slice(2)}`;

// Emscripten's rename over a file leaves the file it replaces findable by its name, so that removing
// the new one would bring the old one back (a kept game ended would be offered again): the
// replaced file leaves the name table first, as later versions of Emscripten do.
function mendRename(FS) {
  const rename = FS.rename;
  FS.rename = (from, to) => {
    let replaced = null;
    try {
      replaced = FS.lookupPath(to).node;
      if (replaced === FS.lookupPath(from).node) replaced = null;
    } catch {
      replaced = null;
    }
    if (replaced) FS.hashRemoveNode(replaced);
    try {
      return rename(from, to);
    } catch (error) {
      if (replaced) FS.hashAddNode(replaced);
      throw error;
    }
  };
}

// `tell` shows a refusal in the page; `ask` asks the player (resolves to true for the first
// answer); `join` joins two Hall of Fame files (resolves to the bytes, or null).
export function createStorage(FS, directory, texts, { tell, ask, join }) {
  mendRename(FS);
  let database = null;
  let opening = null;
  // For every stored file this tab has as stored: the record's version, the file's signature
  // here and the stored bytes (to put back when a store is refused).
  const known = new Map();
  let stale = false;
  // The database was deleted or closed under the page: what it holds is to be read afresh.
  let reopened = false;
  let askedToPersist = false;
  const listeners = [];
  const held = new Map();
  // The locks this tab let go, each until the browser has it back.
  const released = new Map();
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(`lapidora${directory}`) : null;
  if (channel) channel.onmessage = () => { stale = true; };

  const key = (name) => `${directory}/${name}`;
  const path = key;
  const changed = () => listeners.forEach((listener) => listener());

  // What a file is here: it changes with every write, replace or append.
  function signature(name) {
    try {
      const status = FS.stat(path(name));
      return FS.isFile(status.mode) ? `${status.ino}:${status.mtime.getTime()}:${status.size}` : null;
    } catch {
      return null;
    }
  }

  // The files of the directory that are stored, with their signatures.
  function localFiles() {
    const files = new Map();
    for (const name of FS.readdir(directory)) {
      if (name === '.' || name === '..' || staysHere(name, texts)) continue;
      const now = signature(name);
      if (now !== null) files.set(name, now);
    }
    return files;
  }

  function remember(name, version, contents) {
    known.set(name, { version, signature: signature(name), contents });
  }

  // The database, opened (again, when it was deleted or closed under the page).
  function ready() {
    if (database) return Promise.resolve(database);
    if (!opening) {
      opening = new Promise((resolve, reject) => {
        const open = indexedDB.open(DATABASE, VERSION);
        open.onupgradeneeded = () => {
          if (!open.result.objectStoreNames.contains(STORE)) {
            open.result.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
          }
        };
        open.onblocked = () => reject(new DOMException('Another tab keeps the storage closed.', 'SecurityError'));
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          // Deleted or cleared under the page: closed, and opened again when next needed.
          const lost = () => {
            db.close();
            if (database === db) database = null;
            stale = true;
            reopened = true;
          };
          db.onversionchange = lost;
          db.onclose = lost;
          database = db;
          resolve(db);
        };
      }).finally(() => { opening = null; });
    }
    return opening;
  }

  // The stored files of the directory: name and record; with `all` also those that stay in a tab
  // (the texts were stored once).
  async function storedRecords(all = false) {
    const transaction = (await ready()).transaction(STORE, 'readonly');
    const store = transaction.objectStore(STORE);
    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    const records = new Map();
    keys.forEach((storedKey, i) => {
      const name = String(storedKey).slice(directory.length + 1);
      if (String(storedKey).startsWith(`${directory}/`) && !name.includes('/') && values[i].contents
          && (all || !staysHere(name, texts))) {
        records.set(name, values[i]);
      }
    });
    return records;
  }

  // Takes in what other tabs stored: new and changed files, and files they removed: 0, or the
  // refusal that kept the stored files from being read.
  async function bringIn() {
    stale = false;
    let records;
    try {
      records = await storedRecords();
    } catch (error) {
      stale = true;
      const refusal = refusalOf(error);
      tell(`The stored files could not be read: ${refusalText(refusal)}.`);
      return refusal;
    }
    const plan = bringInPlan(new Map([...records].map(([name, record]) => [name, versionOf(record)])), known, localFiles());
    for (const name of plan.drop) FS.unlink(path(name));
    for (const name of plan.forget) known.delete(name);
    for (const name of plan.take) {
      const record = records.get(name);
      FS.writeFile(path(name), record.contents);
      remember(name, versionOf(record), record.contents);
    }
    if (plan.take.length || plan.forget.length) changed();
    return 0;
  }

  // One transaction: the files written here put and the files removed here deleted, each only over
  // the version this tab knows where that is checked. Resolves to { done }, { stale: name } (and
  // nothing written), or { refused }. With `now` the writes are sent at once, for a page being left.
  function commit(written, removed, now) {
    return new Promise((resolve) => {
      const versions = new Map();
      let transaction;
      let staleName = null;
      try {
        // A store counts once the browser has it for good; only the kept game, written after every
        // move, goes to the disk when the browser sees fit, as the desktop game writes it, unless
        // the page is being left.
        const relaxed = !now && [...written, ...removed].every((name) => name === FILES.kept);
        transaction = database.transaction(STORE, 'readwrite', { durability: relaxed ? 'relaxed' : 'strict' });
        const files = transaction.objectStore(STORE);
        for (const name of [...written, ...removed]) {
          if (staleAction(name) === 'write') continue;
          files.get(key(name)).onsuccess = (event) => {
            const record = event.target.result;
            const [found] = staleFiles([name], known, new Map(record ? [[name, versionOf(record)]] : []));
            if (found && !staleName) {
              staleName = found;
              transaction.abort();
            }
          };
        }
        for (const name of written) {
          const version = newVersion();
          const contents = FS.readFile(path(name));
          files.put({ timestamp: new Date(), mode: FS.stat(path(name)).mode, contents, version }, key(name));
          versions.set(name, { version, contents });
        }
        for (const name of removed) files.delete(key(name));
      } catch (error) {
        if (transaction) transaction.abort();
        resolve({ refused: refusalOf(error) });
        return;
      }
      transaction.oncomplete = () => resolve({ done: versions });
      transaction.onabort = () => resolve(staleName ? { stale: staleName } : { refused: refusalOf(transaction.error) });
      if (now && transaction.commit) transaction.commit();
    });
  }

  // The stored record of a file now, or null.
  async function storedRecord(name) {
    const record = await request((await ready()).transaction(STORE, 'readonly').objectStore(STORE).get(key(name)));
    return record && record.contents ? record : null;
  }

  // A file another tab stored since this one read it: joined, asked about or written over, as
  // staleAction says. Resolves to whether this tab's file is still to be stored.
  async function settle(name) {
    const record = await storedRecord(name);
    const theirs = record ? versionOf(record) : undefined;
    const action = staleAction(name);
    if (action === 'join' && record) {
      const joined = await join(record.contents, FS.readFile(path(name)));
      if (joined) FS.writeFile(path(name), joined);
    }
    if (action === 'ask' && !await ask(`${name} was ${record ? 'saved' : 'removed'} in another tab since this tab read it. `
                                       + 'Store the one of this tab in its place?', 'Store this one', 'Keep the other')) {
      if (record) FS.writeFile(path(name), record.contents);
      else if (signature(name) !== null) FS.unlink(path(name));
      if (record) remember(name, theirs, record.contents);
      else known.delete(name);
      changed();
      return false;
    }
    const mine = known.get(name);
    if (theirs === undefined) known.delete(name);
    else known.set(name, { ...(mine || { signature: null, contents: null }), version: theirs });
    return true;
  }

  // Puts the files changed here back as they are stored, after a refused store.
  function putBack(written, removed) {
    for (const name of [...written, ...removed]) {
      const mine = known.get(name);
      if (mine && mine.contents) {
        FS.writeFile(path(name), mine.contents);
        mine.signature = signature(name);
      } else if (signature(name) !== null) {
        FS.unlink(path(name));
      }
    }
    changed();
  }

  function persist() {
    if (askedToPersist || !navigator.storage || !navigator.storage.persist) return;
    askedToPersist = true;
    navigator.storage.persisted().then((persisted) => persisted || navigator.storage.persist()).catch(() => {});
  }

  // Stores what changed here: 0 once the browser has it, or the refusal (then the files here are
  // as they are stored). With `now` nothing is waited for before the writes go out: the page is
  // being left, so only the files written as they are (the kept game) go.
  async function store({ now = false } = {}) {
    let { written, removed } = changesOf(localFiles(), known);
    if (!written.length && !removed.length) return 0;
    if (now) {
      if (!database || needsCheck([...written, ...removed])) return 0;
      const result = await commit(written, removed, true);
      if (result.done) finish(result.done, removed);
      return result.done ? 0 : result.refused;
    }
    persist();
    let givenUp = false;
    const attempt = async () => {
      for (;;) {
        try {
          await ready();
        } catch (error) {
          return { refused: refusalOf(error) };
        }
        // A database opened again may hold none of the files this tab had stored.
        if (reopened) {
          reopened = false;
          await bringIn();
        }
        ({ written, removed } = changesOf(localFiles(), known));
        if (!written.length && !removed.length) return { done: new Map() };
        const result = await commit(written, removed, false);
        if (!result.stale) return result;
        if (!await settle(result.stale)) givenUp = true;
      }
    };
    const result = needsCheck([...written, ...removed]) ? await withLock('.store', attempt) : await attempt();
    if (result.refused) {
      putBack(written, removed);
      tell(`The browser did not keep ${[...written, ...removed].join(', ')}: ${refusalText(result.refused)}.`);
      return result.refused;
    }
    finish(result.done, removed);
    return givenUp ? REFUSAL.otherKept : 0;
  }

  function finish(versions, removed) {
    for (const [name, { version, contents }] of versions) remember(name, version, contents);
    for (const name of removed) known.delete(name);
    if (versions.size || removed.length) {
      if (channel) channel.postMessage('stored');
      changed();
    }
  }

  // The files of earlier visits.
  async function load() {
    FS.mkdirTree(directory);
    const db = await ready();
    const leftOver = [];
    for (const [name, record] of await storedRecords(true)) {
      if (staysHere(name, texts)) {
        leftOver.push(name);
        continue;
      }
      FS.writeFile(path(name), record.contents);
      remember(name, versionOf(record), record.contents);
    }
    // The texts were kept with the files once; the page brings them now.
    if (leftOver.length) {
      const files = db.transaction(STORE, 'readwrite').objectStore(STORE);
      leftOver.forEach((name) => files.delete(key(name)));
    }
  }

  // The game's texts as this page brings them (once its packaged files are there).
  function bringTexts(source) {
    for (const name of texts) FS.writeFile(path(name), FS.readFile(`${source}/${name}`));
  }

  // The lock of a lock file, shared by all tabs: 0 once taken, 1 when another tab holds it past
  // the patience. Without Web Locks (a page not served securely) each tab goes on its own.
  async function takeLock(name, milliseconds) {
    if (!navigator.locks) return 0;
    const options = {};
    let timer = null;
    if (milliseconds > 0) {
      const controller = new AbortController();
      timer = setTimeout(() => controller.abort(), milliseconds);
      options.signal = controller.signal;
    } else {
      options.ifAvailable = true;
    }
    // A lock this tab has just let go is free for others only once the browser has taken it back;
    // asked for again before that, it would seem held by another tab.
    await released.get(name);
    released.delete(name);
    try {
      const taken = await new Promise((resolve, reject) => {
        const done = navigator.locks.request(`lapidora:${key(name)}`, options, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          return new Promise((release) => {
            held.set(name, { release, done });
            resolve(true);
          });
        });
        done.catch(reject);
      });
      if (!taken) return 1;
    } catch {
      return 1;
    } finally {
      clearTimeout(timer);
    }
    // Another tab may have written while this one waited.
    stale = true;
    return 0;
  }

  function releaseLock(name) {
    const lock = held.get(name);
    held.delete(name);
    if (!lock) return;
    lock.release();
    released.set(name, lock.done.catch(() => {}));
  }

  // Runs the work under the lock, as the game's own read-modify-writes run.
  function withLock(name, work) {
    if (!navigator.locks) return work();
    return navigator.locks.request(`lapidora:${key(name)}`, work);
  }

  return {
    load,
    bringTexts,
    bringIn,
    store,
    takeLock,
    releaseLock,
    withLock,
    storedBytes: async (name) => (await storedRecord(name))?.contents || null,
    signature,
    filesChanged: () => {
      const { written, removed } = changesOf(localFiles(), known);
      return written.length > 0 || removed.length > 0;
    },
    filesStale: () => stale || !channel,
    storedNames: () => [...known.keys()].sort(),
    onChange: (listener) => listeners.push(listener),
  };
}

