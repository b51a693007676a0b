// The page's texts in Czech and English. The language follows the browser's
// preferred languages until the learner picks one with the switch; that
// choice is kept in the browser's local storage.
function megabytes(bytes, language) {
  return `${(bytes / 1e6).toLocaleString(language, { maximumFractionDigits: 1 })} MB`;
}

const texts = {
  cs: {
    title: 'zelva – želví grafika',
    tagline: 'Napiš skript, nakresli ho a krok za krokem sleduj želvu.',
    otherLanguage: 'English',
    switchLanguage: 'Switch to English',
    scriptHeading: 'Skript',
    editorLabel: 'Skript želvy',
    openFile: 'Otevřít soubor…',
    example: 'Příklad:',
    chooseExample: '— vyber příklad —',
    saveScript: 'Uložit skript',
    shareLink: 'Odkaz ke sdílení',
    shareCopied: 'Odkaz se skriptem je ve schránce i v adresním řádku. Nic se nikam neposílá.',
    shareShown: 'Odkaz se skriptem je v adresním řádku; zkopíruj ho odtud. Nic se nikam neposílá.',
    dropHint: 'Soubor se skriptem můžeš také přetáhnout sem.',
    dropHere: 'Pusť soubor sem',
    pictureHeading: 'Obrázek',
    pictureLabel: 'Obrázek, který skript nakreslí (700 × 700 bodů)',
    drawAll: 'Vykreslit celé',
    animate: 'Ukázat, jak obrázek roste',
    moveLimit: 'Počet tahů:',
    nextMove: 'Nakreslit další tah',
    removeMove: 'Odebrat poslední tah',
    clear: 'Vymazat',
    savePicture: 'Uložit obrázek (PNG)',
    warningsHeading: 'Upozornění',
    noWarnings: 'Žádná upozornění: skript se čte tak, jak nejspíš myslíš.',
    warning: 'upozornění',
    note: 'poznámka',
    explainHeading: 'Co skript dělá',
    explainHint: 'Vyber řádek: v editoru se označí jeho příkaz a obrázek ukáže stav po něm.',
    explainEmpty: 'Skript zatím nic nedělá.',
    explainCut: (shown) => `Ukazuje se prvních ${shown} řádků.`,
    drawing: 'Kreslím…',
    drawn: (moves) => `Nakresleno tahů: ${moves}.`,
    stepped: (step) => `Tah ${step}: obrázek až po tento tah, poslední tah označený želvou.`,
    explained: (line, moves) => `Řádek ${line}: obrázek po ${moves}. tahu.`,
    cleared: 'Obrázek je vymazaný.',
    loading: 'Načítám jádro…',
    failed: (message) => `Chyba: ${message}`,
    notUtf8: 'Soubor není v UTF-8; jeho bajty se berou jako Latin-1, jak je čte zelva-render.',
    largeFile: (bytes, shown) => `Skript má ${megabytes(bytes, 'cs')}, na úpravy na stránce je příliš velký: ` +
      `kreslí se, kontroluje a vysvětluje rovnou ze souboru. Editor ukazuje jeho prvních ${shown >> 10} kB ` +
      'a psát se do něj nedá; k úpravám otevři nebo vyber jiný skript.',
    reading: 'Otevírám soubor…',
    tooLargeToShare: 'Tak velký skript se do odkazu nevejde; pošli raději soubor (Uložit skript).',
    // What CodeMirror itself says (titles, the warnings panel, what screen readers hear).
    editorPhrases: {
      'Control character': 'Řídicí znak', Diagnostics: 'Upozornění', 'No diagnostics': 'Žádná upozornění',
      'Selection deleted': 'Výběr smazán', close: 'zavřít',
    },
  },
  en: {
    title: 'zelva – turtle graphics',
    tagline: 'Write a script, draw it, and follow the turtle move by move.',
    otherLanguage: 'Česky',
    switchLanguage: 'Přepnout do češtiny',
    scriptHeading: 'Script',
    editorLabel: 'Turtle script',
    openFile: 'Open file…',
    example: 'Example:',
    chooseExample: '— choose an example —',
    saveScript: 'Save script',
    shareLink: 'Share link',
    shareCopied: 'The link with the script is on the clipboard and in the address bar. Nothing is sent anywhere.',
    shareShown: 'The link with the script is in the address bar; copy it from there. Nothing is sent anywhere.',
    dropHint: 'You can also drop a script file here.',
    dropHere: 'Drop the file here',
    pictureHeading: 'Picture',
    pictureLabel: 'The picture the script draws (700 × 700 pixels)',
    drawAll: 'Draw all',
    animate: 'Show the picture growing',
    moveLimit: 'Number of moves:',
    nextMove: 'Draw next move',
    removeMove: 'Remove last move',
    clear: 'Clear',
    savePicture: 'Save picture (PNG)',
    warningsHeading: 'Warnings',
    noWarnings: 'No warnings: the script reads the way you most likely mean it.',
    warning: 'warning',
    note: 'note',
    explainHeading: 'What the script does',
    explainHint: 'Choose a line: its command is marked in the editor and the picture shows the drawing up to it.',
    explainEmpty: 'The script does nothing yet.',
    explainCut: (shown) => `Showing the first ${shown} lines.`,
    drawing: 'Drawing…',
    drawn: (moves) => `Moves drawn: ${moves}.`,
    stepped: (step) => `Move ${step}: the picture up to this move, the last move marked with the turtle.`,
    explained: (line, moves) => `Line ${line}: the picture after move ${moves}.`,
    cleared: 'The picture is cleared.',
    loading: 'Loading the core…',
    failed: (message) => `Error: ${message}`,
    notUtf8: 'The file is not UTF-8; its bytes are taken as Latin-1, as zelva-render reads them.',
    largeFile: (bytes, shown) => `This script is ${megabytes(bytes, 'en')}, too large to edit on the page: ` +
      `it is drawn, checked and explained straight from its file. The editor shows its first ${shown >> 10} KB, ` +
      'read-only; open or choose another script to edit one.',
    reading: 'Opening the file…',
    tooLargeToShare: 'A script this large does not fit in a link; share the file instead (Save script).',
    editorPhrases: {},
  },
};

const storageKey = 'zelva.language';

function storedLanguage() {
  try {
    return localStorage.getItem(storageKey);
  } catch {
    return null;  // storage can be switched off; the browser's languages then decide
  }
}

export function initialLanguage() {
  const stored = storedLanguage();
  if (stored in texts) return stored;
  const preferred = navigator.languages?.length ? navigator.languages : [navigator.language];
  for (const tag of preferred) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (primary in texts) return primary;
  }
  return 'en';
}

export function rememberLanguage(language) {
  try {
    localStorage.setItem(storageKey, language);
  } catch {
    // not kept: the choice lasts for this visit
  }
}

export function textsFor(language) {
  return texts[language];
}

// Fills every element marked data-text="key" (its text) or data-label="key"
// (its aria-label) with the language's text.
export function applyTexts(root, language) {
  const t = texts[language];
  document.documentElement.lang = language;
  document.title = t.title;
  for (const element of root.querySelectorAll('[data-text]')) {
    element.textContent = t[element.dataset.text];
  }
  for (const element of root.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', t[element.dataset.label]);
  }
}
