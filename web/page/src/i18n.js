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
    switchLanguage: 'English (switch to English)',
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
    helpButton: 'Nápověda',
    helpHeading: 'Nápověda: pět příkazů',
    helpClose: 'Zavřít nápovědu',
    helpIntro: 'Želva začíná uprostřed obrázku 700 × 700, dívá se nahoru a pero má zvednuté.',
    helpCommand: 'příkaz', helpWhat: 'co dělá', helpExample: 'příklad',
    commands: [
      ['f(n)', 'popojde o n bodů dopředu (se záporným n dozadu), a když je pero dole, kreslí', 'f(100)'],
      ['l(n)', 'otočí se o n stupňů doleva', 'l(90)'],
      ['r(n)', 'otočí se o n stupňů doprava', 'r(90)'],
      ['p(n)', 'položí pero o šířce n bodů; p(0) ho zvedne', 'p(2)'],
      ['c(r,g,b)', 'barva pera: červená, zelená, modrá, každá 0 až 255', 'c(255, 0, 0)'],
    ],
    trapsHeading: 'Na co se často zapomíná',
    traps: [
      'Pero je na začátku nahoře: bez p(1) se nic nenakreslí.',
      'Číslo patří do kulatých závorek: f(100), ne f 100 ani f[100].',
      'Počítá se jen první písmeno: forward(100) je f(100), a barva se píše třemi čísly, c(255, 0, 0), ne c(red).',
      'zelva neumí počítat: místo f(3*50) napiš f(150).',
      'Číslice se na české klávesnici píší se Shiftem: p(ě) není p(2).',
      'Směr 0° míří doprava, 90° dolů, 270° nahoru; r otáčí po směru hodinových ručiček.',
    ],
    guideLink: 'Celý průvodce pro žáky (anglicky)',
    keptHeading: 'Skripty uložené v prohlížeči',
    keptScripts: 'Moje skripty:',
    scriptTitle: 'Název:',
    newScript: 'Nový skript',
    deleteScript: 'Smazat',
    untitled: 'Bez názvu',
    sharedTitle: 'Skript z odkazu',
    confirmDelete: (title) => `Smazat skript „${title}“ z prohlížeče? Vrátit to nepůjde.`,
    deleted: (title) => `Skript „${title}“ je smazaný.`,
    storageFull: 'Úložiště prohlížeče je plné: tento skript se neuložil. Smaž některý uložený skript nebo ho ulož do souboru (Uložit skript).',
    storageRefused: 'Prohlížeč stránce nedovolí ukládat skripty: tento skript zmizí se zavřením stránky. Ulož ho do souboru (Uložit skript).',
    linkBroken: 'Odkaz je poškozený (useknutý nebo špatně opsaný), skript z něj nejde přečíst. Požádej o nový odkaz.',
    linkTooLarge: (cap) => `Skript v odkazu je větší než ${megabytes(cap, 'cs')}, a tak se z odkazu neotevře; pošlete si raději soubor.`,
    linkOpened: 'Skript z odkazu je otevřený jako nový skript; tvoje uložené skripty zůstaly, jak byly.',
    headingHint: 'Směr se počítá ve stupních: 0° míří doprava, 90° dolů, 180° doleva, 270° (−90) nahoru.',
    viewControls: 'Rychlost a zobrazení',
    speed: 'Rychlost:',
    speedNames: ['1 tah za sekundu', '3 tahy za sekundu', '10 tahů za sekundu', '30 tahů za sekundu',
      'rostoucí', 'jako v okně', 'hned celé'],
    zoomOut: '−', zoomIn: '+', zoomOutLabel: 'Oddálit obrázek', zoomInLabel: 'Přiblížit obrázek',
    zoomShown: (zoom) => (zoom ? `Přiblížení: každý bod obrázku je ${zoom} × ${zoom} bodů obrazovky.` : 'Obrázek se vejde na obrazovku.'),
    present: 'Promítat',
    outOfDate: 'Obrázek ještě ukazuje předchozí text skriptu; za chvíli se nakreslí znovu.',
    stepPosition: (step) => `tah ${step}`,
    warningCount: (count) => (count === 0 ? 'Žádná upozornění.' : count === 1 ? '1 upozornění.' : `Upozornění: ${count}.`),
    pictureOf: {
      cleared: 'Obrázek je prázdný',
      drawn: (moves) => `Obrázek, který skript nakreslí (tahů: ${moves})`,
      stepped: (moves) => `Obrázek až po ${moves}. tah, poslední tah označený želvou`,
      explained: (line, moves) => `Obrázek po řádku ${line}, po ${moves}. tahu`,
    },
    heading: (heading, degrees) => (heading === degrees ? `směr ${heading}°` : `směr ${heading}, což je ${degrees}°`),
    turtleAt: (x, y, heading) => `Želva stojí na ${x}, ${y}, ${heading}.`,
    exampleName: {
      square: 'čtverec', 'pens-and-colours': 'pera a barvy', house: 'domeček', star: 'hvězda',
      'square-spiral': 'čtvercová spirála', 'round-spiral': 'kulatá spirála', rosette: 'rozeta', flower: 'květina',
      'rainbow-hexagons': 'duhové šestiúhelníky', tree: 'strom', lettering: 'písmo', 'colour-wheel': 'barevné kolo',
      'koch-snowflake': 'Kochova vločka', 'hilbert-curve': 'Hilbertova křivka',
      'sierpinski-arrowhead': 'Sierpińského šipka', 'dragon-curve': 'dračí křivka', 'dragon-galaxy': 'dračí galaxie',
    },
    // What CodeMirror itself says (titles, the warnings panel, what screen readers hear).
    editorPhrases: {
      'Control character': 'Řídicí znak', Diagnostics: 'Upozornění', 'No diagnostics': 'Žádná upozornění',
      'Selection deleted': 'Výběr smazán', close: 'zavřít', Completions: 'Doplnění',
    },
  },
  en: {
    title: 'zelva – turtle graphics',
    tagline: 'Write a script, draw it, and follow the turtle move by move.',
    otherLanguage: 'Česky',
    switchLanguage: 'Česky (přepnout do češtiny)',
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
    helpButton: 'Help',
    helpHeading: 'Help: the five commands',
    helpClose: 'Close the help',
    helpIntro: 'The turtle starts in the middle of a 700 × 700 picture, facing up, with its pen up.',
    helpCommand: 'command', helpWhat: 'what it does', helpExample: 'example',
    commands: [
      ['f(n)', 'moves forward n pixels (backward when n is negative), drawing while the pen is down', 'f(100)'],
      ['l(n)', 'turns left by n degrees', 'l(90)'],
      ['r(n)', 'turns right by n degrees', 'r(90)'],
      ['p(n)', 'puts the pen down with a width of n pixels; p(0) lifts it', 'p(2)'],
      ['c(r,g,b)', 'sets the pen colour: red, green and blue, each 0 to 255', 'c(255, 0, 0)'],
    ],
    trapsHeading: 'Traps learners often meet',
    traps: [
      'The pen starts up: without p(1) nothing is drawn.',
      'A number goes in round brackets: f(100), not f 100 or f[100].',
      'Only the first letter of a name counts: forward(100) is f(100), and a colour is three numbers, c(255, 0, 0), not c(red).',
      'zelva does not calculate: write f(150), not f(3*50).',
      'On a Czech keyboard the digits need Shift: p(ě) is not p(2).',
      'Heading 0° points right, 90° down, 270° up; r turns clockwise.',
    ],
    guideLink: 'The whole learners\u2019 guide',
    keptHeading: 'Scripts kept in the browser',
    keptScripts: 'My scripts:',
    scriptTitle: 'Title:',
    newScript: 'New script',
    deleteScript: 'Delete',
    untitled: 'Untitled',
    sharedTitle: 'Script from a link',
    confirmDelete: (title) => `Delete the script \u201c${title}\u201d from the browser? This cannot be undone.`,
    deleted: (title) => `The script \u201c${title}\u201d is deleted.`,
    storageFull: 'The browser\u2019s storage is full: this script is not kept. Delete a kept script, or save this one to a file (Save script).',
    storageRefused: 'The browser does not let the page keep scripts: this one is gone when the page closes. Save it to a file (Save script).',
    linkBroken: 'This link is broken (cut short or mistyped): the script in it cannot be read. Ask for the link again.',
    linkTooLarge: (cap) => `The script in this link is larger than ${megabytes(cap, 'en')}, so it is not opened from the link; share the file instead.`,
    linkOpened: 'The script from the link is opened as a new script; your kept scripts are as they were.',
    headingHint: 'Headings count in degrees: 0° points right, 90° down, 180° left, 270° (\u221290) up.',
    viewControls: 'Speed and view',
    speed: 'Speed:',
    speedNames: ['1 move a second', '3 moves a second', '10 moves a second', '30 moves a second',
      'growing', 'the window\u2019s pace', 'at once'],
    zoomOut: '\u2212', zoomIn: '+', zoomOutLabel: 'Zoom out', zoomInLabel: 'Zoom in',
    zoomShown: (zoom) => (zoom ? `Zoom: each picture pixel is ${zoom} × ${zoom} screen pixels.` : 'The picture fits the screen.'),
    present: 'Present',
    outOfDate: 'The picture still shows the script before your last change; it is drawn again in a moment.',
    stepPosition: (step) => `move ${step}`,
    warningCount: (count) => (count === 0 ? 'No warnings.' : count === 1 ? '1 warning.' : `${count} warnings.`),
    pictureOf: {
      cleared: 'The picture is empty',
      drawn: (moves) => `The picture the script draws: ${moves} move${moves === 1 ? '' : 's'}`,
      stepped: (moves) => `The picture up to move ${moves}, the last move marked with the turtle`,
      explained: (line, moves) => `The picture after line ${line}, after move ${moves}`,
    },
    heading: (heading, degrees) => (heading === degrees ? `heading ${heading}°` : `heading ${heading}, which is ${degrees}°`),
    turtleAt: (x, y, heading) => `The turtle is at ${x}, ${y}, ${heading}.`,
    exampleName: {},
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

// "03 house" for the example 03-house, "03 domeček" on the Czech page.
export function exampleTitle(name, language) {
  const [, number, rest] = /^(\d+)-(.*)$/.exec(name) ?? [null, '', name];
  const words = texts[language].exampleName[rest] ?? rest.replace(/-/g, ' ');
  return number ? `${number} ${words}` : words;
}
