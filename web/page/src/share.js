// The share link carries the script's bytes in the URL fragment, which
// browsers never send to a server: "#z=" and the bytes compressed (raw
// deflate) in base64url, or "#s=" and the bytes themselves where the browser
// cannot compress. The last script is also kept in the browser's local
// storage, so that a reload keeps it.
import { base64UrlToBytes, bytesToBase64Url } from './script-bytes.js';

const compressed = '#z=';
const plain = '#s=';
const storageKey = 'zelva.script';

async function through(stream, bytes) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

export async function shareUrl(bytes) {
  const here = location.href.replace(/#.*$/, '');
  if (typeof CompressionStream === 'undefined') return `${here}${plain}${bytesToBase64Url(bytes)}`;
  const packed = await through(new CompressionStream('deflate-raw'), bytes);
  return `${here}${compressed}${bytesToBase64Url(packed)}`;
}

// The bytes in the page's own fragment, or null when it carries none.
export async function sharedScript() {
  const hash = location.hash;
  try {
    if (hash.startsWith(plain)) return base64UrlToBytes(hash.slice(plain.length));
    if (hash.startsWith(compressed)) {
      return await through(new DecompressionStream('deflate-raw'), base64UrlToBytes(hash.slice(compressed.length)));
    }
  } catch {
    // a link cut short or mistyped: the page opens as without one
  }
  return null;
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
