// The editor holds text; zelva reads bytes. A script typed on the page or
// opened as UTF-8 is encoded as UTF-8. A file that is not valid UTF-8 keeps
// its own bytes: each byte is shown as the Latin-1 character of that code,
// and characters typed later that Latin-1 has no code for are written in
// UTF-8. Lines end at "\n" only, as in zelva's line numbers, so a "\r" stays
// a visible character of its line.

export const utf8 = 'utf-8';
export const latin1 = 'latin-1';

function utf8Length(codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  return codePoint < 0x10000 ? 3 : 4;
}

// Bytes that the character of this code point stands for in the encoding.
export function byteLength(codePoint, encoding) {
  if (encoding === latin1 && codePoint < 0x100) return 1;
  return utf8Length(codePoint);
}

export function textToBytes(text, encoding) {
  if (encoding === utf8) return new TextEncoder().encode(text);
  const bytes = [];
  const encoder = new TextEncoder();
  for (const character of text) {
    const code = character.codePointAt(0);
    if (code < 0x100) bytes.push(code);
    else bytes.push(...encoder.encode(character));
  }
  return Uint8Array.from(bytes);
}

// The text for a file's bytes and how it is to be written back.
export function bytesToText(bytes) {
  try {
    const text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
    return { text, encoding: utf8 };
  } catch {
    return { text: latinText(bytes), encoding: latin1 };
  }
}

export function latinText(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return text;
}

// Offset within lineText of the character at which byte column `column`
// (from 1) begins; past the end, the end of the line.
export function offsetOfByteColumn(lineText, column, encoding) {
  let bytes = 1;
  let offset = 0;
  for (const character of lineText) {
    if (bytes >= column) return offset;
    bytes += byteLength(character.codePointAt(0), encoding);
    offset += character.length;
  }
  return offset;
}

// Base64url of the bytes, for the share link (no padding, URL-safe).
export function bytesToBase64Url(bytes) {
  return btoa(latinText(bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export function base64UrlToBytes(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}
