// The share link carries the script's bytes in the URL fragment, which
// browsers never send to a server: "#z=" and the bytes compressed (raw
// deflate) in base64url, or "#s=" and the bytes themselves where the browser
// cannot compress. A link is read only up to the size of a script the editor
// takes (a larger one goes the large-file way, as a file), so a small link
// that inflates to gigabytes stops there instead of filling the tab's memory.
import { base64UrlToBytes, bytesToBase64Url } from './script-bytes.js';
import { largeScriptBytes } from './script-file.js';

const compressed = '#z=';
// After the script, "&line=N" asks the page to show line N (the class view's
// link to where a learner's script parts from the model).
const lineMark = /&line=([1-9][0-9]{0,9})$/;
const plain = '#s=';

async function through(stream, bytes) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

// Inflates `packed`, stopping once more than `cap` bytes have come out.
async function inflateUpTo(packed, cap) {
  const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > cap) {
      reader.cancel().catch(() => {});
      return null;
    }
    chunks.push(value);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// `here` is the page the link opens (this one unless told), `line` the line
// it shows.
export async function shareUrl(bytes, { here = location.href.replace(/#.*$/, ''), line = null } = {}) {
  const at = line ? `&line=${line}` : '';
  if (typeof CompressionStream === 'undefined') return `${here}${plain}${bytesToBase64Url(bytes)}${at}`;
  const packed = await through(new CompressionStream('deflate-raw'), bytes);
  return `${here}${compressed}${bytesToBase64Url(packed)}${at}`;
}

function decoded(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  return base64UrlToBytes(text);
}

// What the page's own fragment carries: null when no script, else
// { bytes, line } (line null unless the link names one) or { broken: true }
// (cut short or mistyped) or { tooLarge: true } (more than the editor takes).
export async function sharedScript(hash = location.hash, cap = largeScriptBytes) {
  const scheme = [plain, compressed].find((prefix) => hash.startsWith(prefix));
  if (!scheme) return null;
  const mark = lineMark.exec(hash);
  const line = mark ? Number(mark[1]) : null;
  const bytes = decoded(hash.slice(scheme.length, mark ? mark.index : hash.length));
  if (!bytes) return { broken: true };
  if (scheme === plain) return bytes.length > cap ? { tooLarge: true } : { bytes, line };
  try {
    const inflated = await inflateUpTo(bytes, cap);
    return inflated ? { bytes: inflated, line } : { tooLarge: true };
  } catch {
    return { broken: true };
  }
}
