// A name the page shows (a file's name, a script's title) may hold any
// character. Control characters and the ones that change the direction of
// the text after them (U+202E would turn the rest of the status line round)
// are shown as their code, [U+202E], so that what follows reads as written.
const hidden = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/gu;

export function shownName(name) {
  return String(name).replace(hidden,
    (character) => `[U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}]`);
}
