// The class view: the teacher picks the class's scripts and a model, the
// core grades them in background workers as zelva-render --batch does, and
// the page shows a card per learner and gives summary.csv's bytes.
import { registerServiceWorker } from './app.js';
import { applyClassTexts, classTexts } from './class-texts.js';
import { classFiles, droppedFiles, folderName } from './class-files.js';
import { initialLanguage, rememberLanguage } from './i18n.js';
import { zipSync } from 'fflate';
import { shareUrl } from './share.js';

const $ = (id) => document.getElementById(id);

const state = {
  language: initialLanguage(),
  scripts: [],
  skipped: [],
  title: '',
  graded: null,  // {rows, csv, withModel}
  running: null,
  urls: [],
};

const t = () => classTexts(state.language);

function showChosen() {
  $('chosen').textContent = state.scripts.length || state.skipped.length
    ? t().chosen(state.scripts.length, state.skipped) : '';
}

async function choose(files) {
  const { scripts, skipped } = await classFiles(files);
  state.scripts = scripts;
  state.skipped = skipped;
  state.title = folderName(files) || state.title;
  showChosen();
}

function numberOf(input) {
  return input.value.trim() === '' ? undefined : Number(input.value);
}

async function gradeOptions() {
  const modelFile = $('model').files[0];
  const model = modelFile ? { name: modelFile.name, bytes: new Uint8Array(await modelFile.arrayBuffer()) } : null;
  const limit = numberOf($('limit'));
  return {
    model,
    passAt: model ? numberOf($('pass-at')) : undefined,
    limit: limit === undefined ? undefined : Math.trunc(limit),
    mark: $('mark').checked,
    align: model !== null && $('align').checked,
    language: state.language,
  };
}

function setRunning(running) {
  state.running = running;
  $('grade').disabled = running !== null;
  $('stop').disabled = running === null;
}

async function grade() {
  if (state.scripts.length === 0) return;
  const z = await globalThis.zelva.ready;
  const options = await gradeOptions();
  const progress = $('progress');
  progress.max = state.scripts.length;
  progress.value = 0;
  $('progress-text').textContent = t().progress(0, state.scripts.length);
  try {
    const running = z.gradeInBackground(state.scripts, options, {
      timeout: numberOf($('timeout')) || 0,
      onRow: (row, done, total) => {
        progress.value = done;
        $('progress-text').textContent = t().progress(done, total);
      },
    });
    setRunning(running);
    const { rows, csv } = await running.done;
    const bytesByName = new Map(state.scripts.map((script) => [script.name, script.bytes]));
    state.graded = { rows, csv, withModel: options.model !== null, bytesByName, date: new Date() };
    showSheet();
  } catch (failure) {
    $('progress-text').textContent = failure.message === 'stopped' ? t().stopped : t().failed(failure.message);
  } finally {
    setRunning(null);
  }
}

function numberText(text) {
  return text === '' ? '–' : `${text} %`;
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

function pictureOf(blob, label) {
  const image = element('img');
  const url = URL.createObjectURL(blob);
  state.urls.push(url);
  image.src = url;
  image.alt = label;
  return image;
}

function legend() {
  const box = element('p', 'legend');
  for (const [key, colour] of [['inBoth', '#a0a0a0'], ['modelOnly', '#ff0000'], ['scriptOnly', '#0000ff']]) {
    const item = element('span', '', t()[key]);
    item.style.setProperty('--swatch', colour);
    box.append(item);
  }
  return box;
}

function card(row) {
  const item = element('li', 'card');
  item.dataset.name = row.script;
  item.dataset.result = row.passed ? 'pass' : 'fail';
  item.append(element('h3', '', row.script));
  const facts = element('p');
  facts.append(element('span', '', `${t().status}: ${row.status}`));
  if (state.graded.withModel) {
    facts.append(' · ', element('span', row.passed ? 'verdict-pass' : 'verdict-fail', row.result),
                 ` · ${t().match} ${numberText(row.match_percent)}`,
                 ` · ${numberText(row.model_ink_matched_percent)} ${t().modelShare}`,
                 ` · ${numberText(row.picture_ink_matched_percent)} ${t().scriptShare}`);
  }
  if (row.forward_moves !== '') facts.append(` · ${row.forward_moves} ${t().moves}`);
  if (row.aligned_dx) facts.append(` · ${t().moved(row.aligned_dx, row.aligned_dy)}`);
  item.append(facts);
  const pictures = element('div', 'pictures');
  if (row.picture) pictures.append(pictureOf(row.picture, t().picture(row.script)));
  if (row.diff) pictures.append(pictureOf(row.diff, t().diff(row.script)));
  item.append(pictures);
  if (row.diff) item.append(legend());
  if (row.message) item.append(element('p', '', row.message));
  if (row.first_difference) item.append(element('p', 'difference', row.first_difference));
  if (row.first_warning) {
    item.append(element('p', 'warning', `${t().line(row.first_warning_line, row.first_warning_column)}: ${row.first_warning}` +
                                        (Number(row.check_warnings) > 1 ? ` (${row.check_warnings} ${t().warnings})` : '')));
  }
  const bytes = state.graded.bytesByName.get(row.script);
  if (bytes) {
    const open = element('a', 'controls', t().openLearner);
    open.target = '_blank';
    shareUrl(bytes, { here: 'index.html', line: row.differenceLine }).then((href) => { open.href = href; });
    item.append(open);
  }
  return item;
}

function matchOf(row) {
  return row.match_percent === '' || row.match_percent === undefined ? -1 : Number(row.match_percent.replace(',', '.'));
}

function shownRows() {
  const show = $('show').value;
  const find = $('find').value.trim().toLowerCase();
  const rows = state.graded.rows.filter((row) => (show === 'all' || (show === 'pass') === row.passed) &&
                                                 row.script.toLowerCase().includes(find));
  // The batch's sheet: by name, or with a model the weakest match first.
  if ($('sort').value === 'match' && state.graded.withModel) {
    return rows.map((row, i) => [row, i]).sort((a, b) => matchOf(a[0]) - matchOf(b[0]) || a[1] - b[1]).map(([row]) => row);
  }
  return rows;
}

function showSheet() {
  if (!state.graded) return;
  for (const url of state.urls) URL.revokeObjectURL(url);
  state.urls = [];
  const { rows } = state.graded;
  $('sheet').hidden = false;
  const title = $('title').value.trim() || state.title || 'zelva';
  $('sheet-heading').textContent = t().sheetHeading(title, rows.length, rows.filter((r) => r.passed).length);
  $('sheet-date').textContent = t().date(state.graded.date.toLocaleDateString(state.language));
  $('cards').replaceChildren(...shownRows().map(card));
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = element('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// The pictures' names as the batch gives them: the script's name without
// its suffix, or whole where two scripts would share it.
export function pictureStems(names) {
  const stemOf = (name) => { const dot = name.lastIndexOf('.'); return dot <= 0 ? name : name.slice(0, dot); };
  const uses = new Map();
  for (const name of names) uses.set(stemOf(name), (uses.get(stemOf(name)) || 0) + 1);
  const stems = names.map((name) => (uses.get(stemOf(name)) > 1 ? name : stemOf(name)));
  return new Set(stems).size === stems.length ? stems : names;
}

// A zip of every picture and diff, NAME.png and diffs/NAME.png.
async function picturesZip() {
  const { rows } = state.graded;
  const stems = pictureStems(rows.map((row) => row.script));
  const entries = {};
  for (const [i, row] of rows.entries()) {
    if (row.picture) entries[`${stems[i]}.png`] = new Uint8Array(await row.picture.arrayBuffer());
    if (row.diff) entries[`diffs/${stems[i]}.png`] = new Uint8Array(await row.diff.arrayBuffer());
  }
  return zipSync(entries, { level: 0 });
}

function applyLanguage() {
  applyClassTexts(document, state.language);
  showChosen();
  showSheet();
}

function wire() {
  $('open-folder').addEventListener('change', (event) => choose(event.target.files));
  $('open-files').addEventListener('change', (event) => choose(event.target.files));
  const zone = $('drop-zone');
  zone.addEventListener('dragover', (event) => event.preventDefault());
  zone.addEventListener('drop', async (event) => {
    event.preventDefault();
    await choose(await droppedFiles(event.dataTransfer));
  });
  $('grade').addEventListener('click', grade);
  $('stop').addEventListener('click', () => state.running && state.running.stop());
  $('download-csv').addEventListener('click', () => download(state.graded.csv, 'summary.csv', 'text/csv'));
  $('download-pictures').addEventListener('click', async () => {
    download(await picturesZip(), `${state.title || 'zelva'}.zip`, 'application/zip');
  });
  $('print').addEventListener('click', () => window.print());
  for (const id of ['show', 'sort', 'find', 'title']) $(id).addEventListener('input', showSheet);
  $('language').addEventListener('click', () => {
    state.language = state.language === 'cs' ? 'en' : 'cs';
    rememberLanguage(state.language);
    applyLanguage();
  });
  applyLanguage();
  registerServiceWorker();  // a class graded where the school's network is down
}

wire();
// What the class view's tests read.
globalThis.zelvaClass = { state, choose, grade, picturesZip };
