// The picture saved as zelva-render saves it: "Save SVG" (the drawing as
// vectors) and "Save animated GIF" (the drawing growing), made by the core's
// exports (zelva.svg, zelva.gif), so that each file has the content
// `zelva-render [--limit N] [--mark] [--every N] [--delay MS] SCRIPT out.svg|gif`
// writes for the same script. The limit is the move box's, the one "draw
// all" draws to; left at its default it is not given, so that a marked file
// marks the script's own last move, as zelva-render does without --limit.
// A script file too large to edit is exported by its worker.
import { readLimit } from './drawing-controls.js';
import { fileNameFor, saveBlob } from './files.js';

const longestDelay = 655350;

const texts = {
  en: {
    menu: 'SVG, GIF…', title: 'Save the drawing as an SVG file or an animated GIF', svg: 'Save SVG', gif: 'Save animated GIF',
    mark: 'Mark the last move with the turtle (in a GIF: every frame, as the step button shows it)',
    every: 'Moves per frame', everyHint: 'automatic', delay: 'Frame pace (milliseconds)',
    saved: (name) => `Saved ${name}.`, making: (name) => `Making ${name}…`,
    palette: (name) => `Saved ${name}: more than 256 colours, more than a GIF holds, so they are mapped to a fixed palette.`,
    badEvery: 'Moves per frame must be a whole number from 1, or empty for the automatic choice.',
    badDelay: `The frame pace must be a whole number of milliseconds from 0 to ${longestDelay}.`,
  },
  cs: {
    menu: 'SVG, GIF…', title: 'Uložit kresbu jako soubor SVG nebo animovaný GIF', svg: 'Uložit SVG', gif: 'Uložit animovaný GIF',
    mark: 'Označit poslední tah želvou (v GIFu každý snímek, jak ho ukáže krokování)',
    every: 'Tahů na snímek', everyHint: 'automaticky', delay: 'Tempo snímků (milisekundy)',
    saved: (name) => `Uloženo: ${name}.`, making: (name) => `Vyrábím ${name}…`,
    palette: (name) => `Uloženo: ${name}. Barev je víc než 256, víc než GIF pojme, takže jsou převedené na pevnou paletu.`,
    badEvery: 'Počet tahů na snímek musí být celé číslo od 1, nebo nic pro automatickou volbu.',
    badDelay: `Tempo snímků musí být celý počet milisekund od 0 do ${longestDelay}.`,
  },
};

function control(tag, properties) {
  return Object.assign(document.createElement(tag), properties);
}

function labelled(text, input) {
  const label = control('label', {});
  label.append(control('span', { textContent: text }), ' ', input);
  return label;
}

// A whole number typed into `input`, `fallback` when it is empty, or null.
function wholeNumber(input, fallback, least, most) {
  const text = input.value.trim();
  if (text === '') return fallback;
  const value = /^\d+$/.test(text) ? Number(text) : NaN;
  return Number.isInteger(value) && value >= least && value <= most ? value : null;
}

export function createExports({ core, menu, limitInput, language, script, scriptFile, scriptName, say }) {
  const words = () => texts[language()] ?? texts.en;
  const parts = {
    list: control('details', { className: 'export-list' }),
    summary: control('summary', {}),
    panel: control('div', { className: 'export-panel' }),
    svg: control('button', { type: 'button', id: 'save-svg' }),
    gif: control('button', { type: 'button', id: 'save-gif' }),
    mark: control('input', { type: 'checkbox', id: 'export-mark' }),
    every: control('input', { type: 'number', id: 'gif-every', min: '1', step: '1', inputMode: 'numeric' }),
    delay: control('input', { type: 'number', id: 'gif-delay', min: '0', max: String(longestDelay), step: '10',
                              value: '40', inputMode: 'numeric' }),
  };
  const markLabel = control('label', {});
  markLabel.append(parts.mark, ' ', control('span', {}));
  const everyLabel = labelled('', parts.every);
  const delayLabel = labelled('', parts.delay);
  parts.panel.append(parts.svg, parts.gif, markLabel, everyLabel, delayLabel);
  parts.list.append(parts.summary, parts.panel);
  menu.append(parts.list);

  function drawOptions() {
    const limit = readLimit(limitInput);
    const options = { mark: parts.mark.checked };
    if (limit !== core.defaultLimit) options.limit = limit;
    return options;
  }

  // Counts each file saved or refused, so that the page's tests can wait for it.
  function counted() {
    document.body.dataset.exports = String(Number(document.body.dataset.exports ?? 0) + 1);
  }

  async function save(suffix, make, type) {
    const name = fileNameFor(scriptName(), suffix);
    try {
      say(words().making(name));
      const made = await make();
      saveBlob(new Blob([made.bytes], { type }), name);
      say(made.exactColours === false ? words().palette(name) : words().saved(name));
    } catch (error) {
      say(error.message, true);
    }
    counted();
  }

  function saveSvg() {
    const options = drawOptions();
    const file = scriptFile();
    save('.svg', async () => ({ bytes: file ? await file.help.svg(options) : core.svg(script(), options) }),
      'image/svg+xml');
  }

  function saveGif() {
    const every = wholeNumber(parts.every, undefined, 1, 2 ** 31 - 1);
    const delay = wholeNumber(parts.delay, undefined, 0, longestDelay);
    if (every === null || delay === null) {
      say(every === null ? words().badEvery : words().badDelay, true);
      counted();
      return;
    }
    const options = { ...drawOptions(), every, delay };
    const file = scriptFile();
    save('.gif', async () => (file ? file.help.gif(options) : core.gif(script(), options)), 'image/gif');
  }

  function relabel() {
    const now = words();
    parts.summary.textContent = now.menu;
    parts.summary.title = now.title;
    parts.svg.textContent = now.svg;
    parts.gif.textContent = now.gif;
    markLabel.lastChild.textContent = now.mark;
    everyLabel.firstChild.textContent = now.every;
    delayLabel.firstChild.textContent = now.delay;
    parts.every.placeholder = now.everyHint;
  }

  parts.svg.addEventListener('click', saveSvg);
  parts.gif.addEventListener('click', saveGif);
  return { relabel };
}
