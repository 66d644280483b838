// The join of an uploaded score file into the stored Hall of Fame, off the page's thread: the
// game's own join (lapidora-join.js), which posts how far it got ({ progress }) and, at the end,
// the joined file and how many scores were new ({ bytes, added }; bytes null when the upload is
// no score file).
'use strict';
importScripts('lapidora-join.js');

const joining = LapidoraJoin();

onmessage = async ({ data: { stored, uploaded } }) => {
  const join = await joining;
  const copy = (bytes) => {
    const at = join._malloc(Math.max(1, bytes.length));
    join.HEAPU8.set(bytes, at);
    return at;
  };
  const [storedAt, uploadedAt, counts] = [copy(stored), copy(uploaded), join._malloc(8)];
  try {
    const joined = join._lapidoraJoinScores(storedAt, stored.length, uploadedAt, uploaded.length, counts, counts + 4);
    if (!joined) {
      postMessage({ bytes: null, added: 0 });
      return;
    }
    const bytes = join.HEAPU8.slice(joined, joined + join.HEAP32[(counts >> 2) + 1]);
    join._free(joined);
    postMessage({ bytes, added: join.HEAP32[counts >> 2] }, [bytes.buffer]);
  } finally {
    [storedAt, uploadedAt, counts].forEach((at) => join._free(at));
  }
};
