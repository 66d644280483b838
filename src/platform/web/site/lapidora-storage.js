// The play directory kept in the browser's storage, as the desktop game keeps its folder: every
// file is a record of its own in IndexedDB (the records IDBFS kept, so the files of earlier
// visits are found). A tab brings in what other tabs stored before the program opens a file, and
// stores only the files it changed itself, so two tabs never wipe each other's saves. The lock
// file's place is taken by a Web Lock shared by every tab.
'use strict';

const DATABASE = '/lapidora';
const STORE = 'FILE_DATA';
const VERSION = 21;

// Files of the directory that stay in the tab: the game's texts come with the page, the listing
// and the lock are the tab's own, the printout is offered for download, and a name beginning
// with "." is a file half written.
function staysHere(name, texts) {
  return texts.includes(name) || name.startsWith('.') || ['dirdir', 'lapidora.lck', 'lapidora.prn'].includes(name);
}

function request(operation) {
  return new Promise((resolve, reject) => {
    operation.onsuccess = () => resolve(operation.result);
    operation.onerror = () => reject(operation.error);
  });
}

export function createStorage(FS, directory, texts) {
  let database = null;
  // For every stored file this tab has as stored: the record's version and the file's signature here.
  const known = new Map();
  let stale = false;
  let askedToPersist = false;
  const listeners = [];
  const held = new Map();
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(`lapidora${directory}`) : null;
  if (channel) channel.onmessage = () => { stale = true; };

  const key = (name) => `${directory}/${name}`;
  const path = key;
  const versionOf = (record) => record.version || (record.timestamp instanceof Date ? record.timestamp.getTime() : 0);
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

  function localNames() {
    return FS.readdir(directory).filter((name) => name !== '.' && name !== '..' && !staysHere(name, texts)
                                                  && signature(name) !== null);
  }

  function open() {
    const opening = indexedDB.open(DATABASE, VERSION);
    opening.onupgradeneeded = () => {
      if (!opening.result.objectStoreNames.contains(STORE)) {
        opening.result.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    return request(opening).then((db) => {
      db.onversionchange = () => db.close();
      return db;
    });
  }

  // The stored files of the directory: name and record.
  async function storedRecords() {
    const transaction = database.transaction(STORE, 'readonly');
    const store = transaction.objectStore(STORE);
    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    const records = new Map();
    keys.forEach((storedKey, i) => {
      const name = String(storedKey).slice(directory.length + 1);
      if (String(storedKey).startsWith(`${directory}/`) && !name.includes('/') && values[i].contents) {
        records.set(name, values[i]);
      }
    });
    return records;
  }

  // Takes in what other tabs stored: new and changed files, and files they removed. A file
  // changed here and not stored yet stays as it is here.
  async function bringIn() {
    stale = false;
    let records;
    try {
      records = await storedRecords();
    } catch (error) {
      console.warn('Lapidora: the stored files could not be read:', error);
      stale = true;
      return 1;
    }
    let any = false;
    for (const [name, record] of records) {
      if (staysHere(name, texts)) continue;
      const mine = known.get(name);
      if (mine && mine.version === versionOf(record)) continue;
      if (mine && signature(name) !== mine.signature) continue;
      FS.writeFile(path(name), record.contents);
      known.set(name, { version: versionOf(record), signature: signature(name) });
      any = true;
    }
    for (const [name, mine] of known) {
      if (records.has(name)) continue;
      if (signature(name) === mine.signature && mine.signature !== null) FS.unlink(path(name));
      known.delete(name);
      any = true;
    }
    if (any) changed();
    return 0;
  }

  // The files written, replaced or removed here since they were last stored.
  function changes() {
    const names = localNames();
    const written = names.filter((name) => known.get(name)?.signature !== signature(name));
    const removed = [...known.keys()].filter((name) => !names.includes(name));
    return { written, removed };
  }

  function persist() {
    if (askedToPersist || !navigator.storage || !navigator.storage.persist) return;
    askedToPersist = true;
    navigator.storage.persisted().then((persisted) => persisted || navigator.storage.persist()).catch(() => {});
  }

  // Stores what changed here: 0, or 1 when the storage refused. The requests go out at once, so
  // a page that is being left still has them carried out.
  function store() {
    const { written, removed } = changes();
    if (!written.length && !removed.length) return Promise.resolve(0);
    persist();
    return new Promise((resolve) => {
      const done = [];
      let transaction;
      try {
        transaction = database.transaction(STORE, 'readwrite');
        const files = transaction.objectStore(STORE);
        for (const name of written) {
          const version = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
          const now = signature(name);
          files.put({ timestamp: new Date(), mode: FS.stat(path(name)).mode, contents: FS.readFile(path(name)), version },
                    key(name));
          done.push(() => known.set(name, { version, signature: now }));
        }
        for (const name of removed) {
          files.delete(key(name));
          done.push(() => known.delete(name));
        }
      } catch (error) {
        if (transaction) transaction.abort();
        console.warn('Lapidora: the browser did not keep the files:', error);
        resolve(1);
        return;
      }
      transaction.oncomplete = () => {
        done.forEach((step) => step());
        if (channel) channel.postMessage('stored');
        changed();
        resolve(0);
      };
      transaction.onabort = () => {
        console.warn('Lapidora: the browser did not keep the files:', transaction.error);
        resolve(1);
      };
      if (transaction.commit) transaction.commit();
    });
  }

  // The files of earlier visits.
  async function load() {
    FS.mkdirTree(directory);
    database = await open();
    const records = await storedRecords();
    const leftOver = [];
    for (const [name, record] of records) {
      if (staysHere(name, texts)) {
        leftOver.push(name);
        continue;
      }
      FS.writeFile(path(name), record.contents);
      known.set(name, { version: versionOf(record), signature: signature(name) });
    }
    // The texts were kept with the files once; the page brings them now.
    if (leftOver.length) {
      const files = database.transaction(STORE, 'readwrite').objectStore(STORE);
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
    try {
      const taken = await new Promise((resolve, reject) => {
        navigator.locks.request(`lapidora:${key(name)}`, options, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          return new Promise((release) => {
            held.set(name, release);
            resolve(true);
          });
        }).catch(reject);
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
    const release = held.get(name);
    held.delete(name);
    if (release) release();
  }

  // Runs the work under the lock, as the game's own read-modify-writes run.
  function withLock(name, work) {
    if (!navigator.locks) return work();
    return navigator.locks.request(`lapidora:${key(name)}`, work);
  }

  // The bytes of a stored file as they are stored, or null.
  async function storedBytes(name) {
    if (!database) return null;
    const record = await request(database.transaction(STORE, 'readonly').objectStore(STORE).get(key(name)));
    return record && record.contents ? record.contents : null;
  }

  return {
    load,
    bringTexts,
    bringIn,
    store,
    takeLock,
    releaseLock,
    withLock,
    storedBytes,
    signature,
    filesChanged: () => {
      const { written, removed } = changes();
      return written.length > 0 || removed.length > 0;
    },
    filesStale: () => database !== null && (stale || !channel),
    storedNames: () => [...known.keys()].sort(),
    onChange: (listener) => listeners.push(listener),
  };
}
