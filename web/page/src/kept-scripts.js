// The scripts kept in the browser's local storage: a list of entries, each
// with the learner's title, the text, its encoding and its file name, and
// which one the page shows. What storage holds is checked entry by entry
// (another page of the same folder, an older version of this one or a
// learner's experiment may have written anything there), and an entry that
// is not sound is left out rather than breaking the page. Writing can fail
// (the storage is full or switched off); the caller is told why, in a word.
import { latin1, utf8 } from './script-bytes.js';

const storageKey = 'zelva.scripts';
const olderKey = 'zelva.script';  // one script, as earlier versions of the page kept it
const longestTitle = 200;

function soundEntry(entry) {
  if (!entry || typeof entry !== 'object' || typeof entry.text !== 'string') return null;
  if (typeof entry.id !== 'string' || !entry.id) return null;
  const text = (value) => (typeof value === 'string' ? value : '');
  return {
    id: entry.id,
    title: text(entry.title).slice(0, longestTitle),
    text: entry.text,
    encoding: entry.encoding === latin1 ? latin1 : utf8,
    name: text(entry.name),
    changed: Number.isFinite(entry.changed) ? entry.changed : 0,
  };
}

function readJson(key) {
  try {
    return JSON.parse(localStorage.getItem(key));
  } catch {
    return null;
  }
}

let lastId = 0;
export function newId() {
  lastId = Math.max(lastId + 1, Date.now());
  return `s${lastId.toString(36)}`;
}

function readStore({ older: takeOlder = true } = {}) {
  const stored = readJson(storageKey);
  const entries = Array.isArray(stored?.entries) ? stored.entries.map(soundEntry).filter(Boolean) : [];
  const ids = new Set();
  const unique = entries.filter((entry) => !ids.has(entry.id) && ids.add(entry.id));
  const older = takeOlder && unique.length === 0 ? soundEntry({ ...readJson(olderKey), id: newId() }) : null;
  if (older) unique.push(older);
  const current = unique.some((entry) => entry.id === stored?.current) ? stored.current : unique.at(-1)?.id ?? '';
  return { current, entries: unique };
}

// Why writing failed, for the page to say: 'full' or 'refused'.
function failure(error) {
  return error?.name === 'QuotaExceededError' || error?.code === 22 ? 'full' : 'refused';
}

// The page may be open in two tabs: each write takes in what the other kept
// meanwhile (the entries it does not know and has not deleted), so that
// neither drops the other's scripts.
export function createKeptScripts() {
  const store = readStore();
  const removed = new Set();

  function write() {
    for (const entry of readStore({ older: false }).entries) {
      if (!removed.has(entry.id) && !store.entries.some((known) => known.id === entry.id)) store.entries.push(entry);
    }
    try {
      localStorage.setItem(storageKey, JSON.stringify(store));
      localStorage.removeItem(olderKey);
      return null;
    } catch (error) {
      return failure(error);
    }
  }

  const find = (id) => store.entries.find((entry) => entry.id === id) ?? null;

  return {
    entries: () => store.entries.map((entry) => ({ ...entry })),
    current: () => find(store.current),
    // Keeps `fields` in the entry `id` (made if there is none); answers
    // null or why it is not kept.
    keep(id, fields) {
      let entry = find(id);
      if (!entry) {
        entry = soundEntry({ id, text: '', ...fields });
        store.entries.push(entry);
      }
      Object.assign(entry, soundEntry({ ...entry, ...fields, id }), { changed: Date.now() });
      store.current = id;
      return write();
    },
    choose(id) {
      if (!find(id)) return null;
      store.current = id;
      write();
      return find(id);
    },
    remove(id) {
      removed.add(id);
      store.entries = store.entries.filter((entry) => entry.id !== id);
      if (store.current === id) store.current = store.entries.at(-1)?.id ?? '';
      return write();
    },
  };
}
