// The share link carries the script's bytes in the URL fragment ("#s=" and
// base64url), which browsers never send to a server. The last script is
// also kept in the browser's local storage, so that a reload keeps it.
import { base64UrlToBytes, bytesToBase64Url } from './script-bytes.js';

const prefix = '#s=';
const storageKey = 'zelva.script';

export function shareUrl(bytes) {
  const here = location.href.replace(/#.*$/, '');
  return `${here}${prefix}${bytesToBase64Url(bytes)}`;
}

// The bytes in the page's own fragment, or null when it carries none.
export function sharedScript() {
  if (!location.hash.startsWith(prefix)) return null;
  try {
    return base64UrlToBytes(location.hash.slice(prefix.length));
  } catch {
    return null;
  }
}

export function storedScript() {
  try {
    const stored = JSON.parse(localStorage.getItem(storageKey));
    return typeof stored?.text === 'string' ? stored : null;
  } catch {
    return null;
  }
}

export function storeScript(text, encoding, name) {
  try {
    localStorage.setItem(storageKey, JSON.stringify({ text, encoding, name }));
  } catch {
    // storage full or switched off: the script lasts for this visit only
  }
}
