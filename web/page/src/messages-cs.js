// zelva's check and explain messages in Czech. The core gives them in
// English; the page turns them into the Czech that `zelva-render --check`
// prints under a Czech locale, using the same message catalogue (po/cs.po,
// bundled at build time). A message is matched against each English
// template, with its inserted parts taken back out; a part that is itself a
// message (the name of an invisible character, a sentence added at the end)
// is turned into Czech too. A message that matches no template stays English.
/* global ZELVA_CZECH_CATALOGUE */
const placeholder = /%%s|%(?:\d+\$)?(?:ll|l|z)?[sdcu]|%%/g;

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// The English template as a regular expression that takes its parts out.
function templatePattern(template) {
  let pattern = '';
  let last = 0;
  for (const match of template.matchAll(placeholder)) {
    pattern += escapeRegExp(template.slice(last, match.index));
    const kind = match[0];
    if (kind === '%%') pattern += '%';
    else if (kind.endsWith('c')) pattern += '(.)';
    else if (kind.endsWith('s')) pattern += '(.+?)';
    else pattern += '(-?\\d+)';
    last = match.index + kind.length;
  }
  return new RegExp(`^${pattern}${escapeRegExp(template.slice(last))}$`, 's');
}

// Puts the parts into the Czech template, by position where it numbers them.
function fill(template, parts) {
  let next = 0;
  return template.replace(placeholder, (kind) => {
    if (kind === '%%') return '%';
    const numbered = /^%(\d+)\$/.exec(kind);
    return numbered ? parts[Number(numbered[1]) - 1] : parts[next++];
  });
}

// Czech plural forms: 1, 2 to 4, and the rest.
const czechPlural = (n) => (n === 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2);

// The template with the most fixed text is tried first, so that "%s is not a
// command" cannot take a sentence that a longer template spells out.
const fixedLength = (template) => template.replace(placeholder, '').length;
const templates = ZELVA_CZECH_CATALOGUE.flatMap((entry) => {
  const forms = [entry.id, entry.plural].filter(Boolean);
  return forms.map((english) => ({ pattern: templatePattern(english), entry, fixed: fixedLength(english) }));
}).sort((a, b) => b.fixed - a.fixed);
const plainTexts = new Map(ZELVA_CZECH_CATALOGUE.filter((entry) => !/%/.test(entry.id))
  .map((entry) => [entry.id, entry.strings[0]]));

function translatePart(part) {
  const whole = translateWhole(part);
  if (whole !== null) return whole;
  // An invisible character shown by its name, as in '<no-break space>f'.
  return part.replace(/<([^<>]+)>/g, (shown, name) => (plainTexts.has(name) ? `<${plainTexts.get(name)}>` : shown));
}

function translateWhole(message) {
  if (plainTexts.has(message)) return plainTexts.get(message);
  for (const { pattern, entry } of templates) {
    const match = pattern.exec(message);
    if (!match) continue;
    const parts = match.slice(1);
    const count = parts.map(Number).find(Number.isInteger) ?? 1;
    const czech = entry.plural ? entry.strings[czechPlural(count)] : entry.strings[0];
    return fill(czech, parts.map(translatePart));
  }
  return null;
}

// A message of one or more sentences, each one of the catalogue's.
function translateSentences(message) {
  const whole = translateWhole(message);
  if (whole !== null) return whole;
  for (let cut = message.lastIndexOf('. '); cut > 0; cut = message.lastIndexOf('. ', cut - 1)) {
    const first = translateWhole(message.slice(0, cut + 1));
    const rest = first === null ? null : translateSentences(message.slice(cut + 2));
    if (rest !== null) return `${first} ${rest}`;
  }
  return null;
}

export function czechMessage(message) {
  return translateSentences(message) ?? message;
}

// An explanation line, "p 2: pen down, width 2": the command as read, then
// what it did.
export function czechExplanation(line) {
  for (let cut = line.indexOf(': '); cut >= 0; cut = line.indexOf(': ', cut + 1)) {
    const what = translateSentences(line.slice(cut + 2));
    if (what !== null) return `${line.slice(0, cut + 2)}${what}`;
  }
  return czechMessage(line);
}
