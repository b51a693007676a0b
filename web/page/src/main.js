// The page: wires the editor, the picture, the drawing buttons, the learners'
// help and the files to the drawing core, `window.zelva`, which zelva.js
// defines before this script runs (and which scripts automating the page use).
import { registerServiceWorker } from './app.js';
import { createDescription } from './description.js';
import { createDrawingControls, readLimit } from './drawing-controls.js';
import { createExports } from './exports.js';
import { speeds } from './drawing-speed.js';
import { createEditor, markCommand, setText, setWording } from './editor.js';
import { exampleNames, loadExample } from './examples.js';
import { acceptFiles, fileNameFor, saveBlob } from './files.js';
import { createHelpPanel } from './help-panel.js';
import { applyTexts, exampleTitle, initialLanguage, rememberLanguage, textsFor } from './i18n.js';
import { createKeptScripts, newId } from './kept-scripts.js';
import { entryTitle, fillKeptList } from './kept-list.js';
import { explainShown, showExplanation, showWarnings } from './learner-help.js';
import { createPicture, fitToContainer, largestZoom, pictureSize, savePng } from './picture.js';
import { bytesToText, latin1, textToBytes, utf8 } from './script-bytes.js';
import { largeScriptBytes, openScriptFile, previewBytes } from './script-file.js';
import { sharedScript, shareUrl } from './share.js';
import { shownName } from './shown-name.js';
import { handInName, mountLearnerName, notOpenedNote } from './hand-in.js';
import { createTurtleLayer, learnersDegrees, stateAtMove, turtleStates } from './turtle.js';

const helpDelay = 20;     // ms after the last keystroke before the warnings are brought up to date
const explainDelay = 300; // ms after the last keystroke before the explanation is (it takes longer)
const redrawDelay = 600;  // ms after the last keystroke before the picture is drawn again
const storeDelay = 1000;  // ms after the last keystroke before the script is kept

const zelva = window.zelva ?? { ready: Promise.reject(new Error('zelva.js is missing beside the page')) };
const element = (id) => document.getElementById(id);
// `file`: a script too large to edit, read from its file (script-file.js).
// `entry`: the kept script the editor holds; `unsaved`: whether it has
// changes the browser does not keep yet (an example has none until the
// learner changes it, and is kept only then).
const page = {
  language: initialLanguage(), encoding: utf8, name: '', bytes: null, file: null,
  entry: newId(), title: '', unsaved: false, zoom: 0, fittedScale: 1, shown: { kind: 'cleared' },
};
const t = () => textsFor(page.language);
const body = document.body.dataset;

// Counters the page's tests wait on: `changes` counts the script's versions;
// `warningsFor`, `explainedFor` and `pictureFor` say which version each shows;
// `dropped` counts a script file's answers that came too late to be shown,
// `filesOpened` the script files opened (shown, or closed at once when
// another script was opened meanwhile).
const version = { changes: 0 };
function showsVersion(name) {
  body[name] = String(version.changes);
}
function counted(name) {
  body[name] = String(Number(body[name] ?? 0) + 1);
}

function say(text, failure = false) {
  const status = element('status');
  status.textContent = shownName(text);
  status.classList.toggle('failure', failure);
}

function report(what, ...values) {
  description.follow(what, ...values);
  if (what === 'stepped') return reportStep(values[0]);
  const text = t()[what];
  say(typeof text === 'function' ? text(...values) : text, what === 'failed');
  body.state = what;  // lets the page's tests wait for an action's end
}

function scriptBytes() {
  if (!page.bytes) page.bytes = textToBytes(view.state.doc.toString(), page.encoding);
  return page.bytes;
}

// Where the turtle is after each explained command, for the script as it is
// now (the explanation's records once they are there, else read at once).
const turtle = { version: -1, records: [], states: [], byRecord: new Map() };
function useRecords(records) {
  turtle.version = version.changes;
  turtle.records = records;
  turtle.states = turtleStates(records);
  turtle.byRecord = new Map(records.map((record, index) => [record, turtle.states[index]]));
}
function turtleNow() {
  if (turtle.version !== version.changes && !page.file) {
    try {
      useRecords(zelva.explainRecords(scriptBytes(), explainOptions));
    } catch {
      useRecords([]);
    }
  }
  return turtle.states;
}

const view = createEditor(element('editor'), {
  label: t().editorLabel, onChange: scriptChanged, commands: () => t().commands,
  answered: (count) => {  // the page's tests wait for this
    body.completionsOffered = String(count);
    body.completions = String(Number(body.completions ?? 0) + 1);
  },
});
const picture = createPicture(element('canvas'));
const layer = createTurtleLayer(element('turtle'));
const description = createDescription({
  core: zelva, canvas: element('canvas'), panel: element('picture-description'),
  heading: element('description-heading'), language: () => page.language,
  script: scriptBytes, scriptFile: () => page.file,
});
const controls = createDrawingControls({
  core: zelva, picture, limitInput: element('limit'), speed: () => Number(element('speed').value),
  script: scriptBytes, scriptFile: () => page.file, report,
  turtle: (moves) => layer.show(moves === null ? null : stateAtMove(turtleNow(), moves)),
  version: () => version.changes, shown: pictureShown, dropped: () => counted('dropped'),
});
const pictureExports = createExports({
  core: zelva, menu: element('export-menu'), limitInput: element('limit'), language: () => page.language,
  script: scriptBytes, scriptFile: () => page.file, scriptName: () => handedInName('.txt'), say,
});

// What the picture shows: its label, and what is drawn again after typing.
// A picture of a script since changed (typed into while it was drawn) stays
// out of date, and the redraw that typing asked for stays due.
function pictureShown(what) {
  page.shown = what;
  labelPicture();
  if (what.version !== version.changes) return;
  clearTimeout(redrawTimer);
  element('out-of-date').hidden = true;
  element('picture-room').classList.remove('stale');
  showsVersion('pictureFor');
}

function labelPicture() {
  const { kind, moves, line } = page.shown;
  const label = t().pictureOf[kind];
  element('canvas').setAttribute('aria-label', typeof label === 'function' ? label(kind === 'explained' ? line : moves, moves) : label);
}

function headingWords(heading) {
  return t().heading(heading, learnersDegrees(heading));
}

// "Move 3: a line 100 long to the right, to 450, 350.", as the core tells
// the last move of a drawing; for a script file, the move's number.
function stepWords(step) {
  if (page.file || step <= 0) return '';
  try {
    return zelva.describe(scriptBytes(), { limit: step, mark: true, language: page.language }).move;
  } catch {
    return '';
  }
}

function reportStep(step) {
  say(stepWords(step) || t().stepped(step));
  body.state = 'stepped';
  element('step-position').textContent = t().stepPosition(step);
  element('present-move').textContent = String(step);
}

function showAtLine(moves, line, record) {
  turtleNow();
  const state = turtle.byRecord.get(record) ?? stateAtMove(turtle.states, moves);
  controls.showAtMove(moves, line);
  layer.show(state, { turn: true });
  if (state && body.state === 'explained') {
    say(`${t().explained(line, moves)} ${t().turtleAt(state.x, state.y, headingWords(state.heading))}`);
  }
}

let helpTimer = 0;
let explainTimer = 0;
let storeTimer = 0;
let redrawTimer = 0;
function scriptChanged() {
  page.bytes = null;
  version.changes += 1;
  body.changes = String(version.changes);
  clearTimeout(helpTimer);
  helpTimer = setTimeout(updateHelp, helpDelay);
  clearTimeout(explainTimer);
  clearTimeout(redrawTimer);
  if (page.shown.kind === 'cleared' && !controls.isDrawing()) {
    showsVersion('pictureFor');  // white for any script
  } else {
    element('out-of-date').hidden = false;
    element('picture-room').classList.add('stale');
    redrawTimer = setTimeout(redraw, redrawDelay);
  }
  clearTimeout(storeTimer);
  if (page.file) return;  // kept in its file, not in the browser
  page.unsaved = true;
  storeTimer = setTimeout(keepScript, storeDelay);
}

// The picture again, as it was last asked for, for the script as it is now
// (a drawing still under way was asked for last).
function redraw() {
  const { kind, moves, line } = page.shown;
  if (controls.isDrawing()) controls.drawAll({ atOnce: true });
  else if (kind === 'stepped') controls.showStep();
  else if (kind === 'explained') controls.showAtMove(moves, line);
  else controls.drawAll({ atOnce: true });
}

// Keeps the editor's script in the browser; says so when the browser will not.
let lastFailure = null;
function keepScript() {
  clearTimeout(storeTimer);
  if (!page.unsaved || page.file) return;
  const failure = kept.keep(page.entry, { text: view.state.doc.toString(), encoding: page.encoding,
    name: page.name, title: page.title });
  if (failure && failure !== lastFailure) report(failure === 'full' ? 'storageFull' : 'storageRefused');
  lastFailure = failure;
  page.unsaved = failure !== null;  // tried again at the next change
  counted('stored');
  showKept();
}

function helpFailed(error) {
  element('no-warnings').hidden = true;  // nothing is known about the script
  report('failed', error.message);
}

function helpSettings() {
  return { view, encoding: page.encoding, t: t(), partText: page.file !== null };
}

// Each listed line carries out at most one move, so explaining up to as
// many moves as lines are listed is enough; one line more tells whether
// there are more.
const explainOptions = { limit: explainShown, lines: explainShown + 1 };

// The help for the script in the editor at once (`ask.text`); for a script
// file when its worker answers (`ask.file`), unless the page has moved on.
// `done` follows either way.
let helpRound = 0;
function helpFrom(ask, show, done) {
  const round = ++helpRound;
  if (!page.file) {
    try {
      show(ask.text(scriptBytes()));
    } catch (error) {
      helpFailed(error);
    }
    done();
    return;
  }
  ask.file(page.file.help).then((records) => { if (round === helpRound) show(records); },
    (error) => { if (round === helpRound) helpFailed(error); }).finally(() => { if (round === helpRound) done(); });
}

// Says how many warnings there are, in a polite live region, when the number changes.
let warningCount = null;
function announceWarnings(records) {
  const count = records.filter((record) => record.severity === 'warning').length;
  if (count === warningCount) return;
  warningCount = count;
  element('warning-count').textContent = t().warningCount(count);
}

// The warnings at once, the explanation when the learner pauses.
function updateHelp() {
  const showing = version.changes;
  const options = { language: page.language };
  helpFrom({ text: (bytes) => zelva.checkRecords(bytes, options), file: (help) => help.checkRecords(options) }, (records) => {
    showWarnings({ ...helpSettings(), list: element('warnings'), empty: element('no-warnings'), records });
    announceWarnings(records);
  }, () => {
    counted('warningUpdates');
    body.warningsFor = String(showing);
    explainTimer = setTimeout(updateExplanation, explainDelay);
  });
}

function updateExplanation() {
  const showing = version.changes;
  const options = { ...explainOptions, language: page.language };
  helpFrom({ text: (bytes) => zelva.explainRecords(bytes, options),
    file: (help) => help.explainRecords(options) }, (records) => {
    const cutShort = records.length > explainShown || records.at(-1)?.moves >= explainShown;
    useRecords(records);
    showExplanation({ ...helpSettings(), list: element('explanation'), empty: element('explain-empty'),
      cut: element('explain-cut'), cutShort, showAtMove: showAtLine, records });
  }, () => {
    counted('helpUpdates');
    body.explainedFor = String(showing);
  });
}

function closeScriptFile() {
  if (!page.file) return;
  controls.stop();
  helpRound += 1;  // what the closed file's workers were asked goes unanswered
  page.file.close();
  page.file = null;
  element('large-note').hidden = true;
}

// Counts the scripts opened: a large file whose workers are ready only after
// another script was opened is not shown.
let openings = 0;

// A script opened from a file, an example or a link is drawn whole at once,
// as the window draws a script it is started with. It becomes a new kept
// script (`keep`: at once; else once the learner changes it), so that it
// never takes the place of one the learner has kept.
function openScript(text, encoding, name, { entry = newId(), title = name, keep = false } = {}) {
  keepScript();
  openings += 1;
  closeScriptFile();
  page.encoding = encoding;
  page.name = name;
  page.entry = entry;
  page.title = title;
  setText(view, text);
  page.unsaved = keep;
  if (keep) keepScript();
  else clearTimeout(storeTimer);
  showKept();
  element('encoding-note').hidden = encoding !== latin1;
  controls.drawAll({ atOnce: true });
}

function openBytes(bytes, name, options = {}) {
  const { text, encoding } = bytesToText(bytes);
  openScript(text, encoding, name, options);
}

function showLargeNote() {
  const note = element('large-note');
  note.hidden = !page.file;
  if (page.file) note.textContent = t().largeFile(page.file.size, previewBytes);
}

// A script too large to edit stays in its file; the editor shows its start.
async function openLargeFile(file) {
  keepScript();
  const opening = ++openings;
  closeScriptFile();
  report('reading');
  const opened = await openScriptFile(zelva, file);
  counted('filesOpened');
  if (opening !== openings) {
    opened.close();
    return;
  }
  page.file = opened;
  page.encoding = opened.preview.encoding;
  page.name = opened.name;
  page.entry = newId();
  page.title = opened.name;
  page.unsaved = false;
  showLargeNote();
  element('encoding-note').hidden = page.encoding !== latin1;
  setText(view, opened.preview.text, { readOnly: true });
  showKept();
  controls.drawAll({ atOnce: true });
}

// Downloads are named after the learner and the script's title.
const learnerName = mountLearnerName(element('script-title'), page.language || 'en');
function handedInName(suffix) {
  if (!learnerName.learner().trim()) return fileNameFor(page.name, suffix);
  return `${handInName(learnerName.learner(), page.title, page.name)}${suffix}`;
}

// Of several files dropped the first opens; the page names the others.
async function openChosenFile(file, others = []) {
  await openOneFile(file);
  if (others.length > 0) element('status').replaceChildren(notOpenedNote(others, page.language));
}

async function openOneFile(file) {
  try {
    if (file.size > largeScriptBytes) await openLargeFile(file);
    else openBytes(new Uint8Array(await file.arrayBuffer()), file.name, { keep: true });
  } catch (error) {
    report('failed', error.message);
  }
}

const help = createHelpPanel({ panel: element('help'), button: element('help-button') });

function setLanguage(language) {
  page.language = language;
  learnerName.setLanguage(language);
  applyTexts(document, language);
  element('language').lang = language === 'cs' ? 'en' : 'cs';
  description.relabel();
  pictureExports.relabel();
  setWording(view, { label: t().editorLabel, phrases: t().editorPhrases });
  help.setTexts(t());
  showLargeNote();
  fillExamples();
  showSpeed();
  showKept();
  labelPicture();
  element('step-position').textContent = t().stepPosition(controls.stepPosition());
  if (view.state.doc.length) updateHelp();
}

function fillExamples() {
  const select = element('example');
  const chosen = select.value;
  const placeholder = new Option(t().chooseExample, '');
  select.replaceChildren(placeholder, ...exampleNames.map((name) => new Option(exampleTitle(name, page.language), name)));
  select.value = chosen;
}

async function chooseExample(name) {
  try {
    openBytes(Uint8Array.from(await loadExample(name), (c) => c.charCodeAt(0)), `${name}.txt`,
      { title: exampleTitle(name, page.language) });
  } catch (error) {
    report('failed', error.message);
  }
}

const kept = createKeptScripts();

function showKept() {
  fillKeptList({ select: element('kept'), titleInput: element('script-title'), entries: kept.entries(),
    currentId: page.entry, currentTitle: page.title, t: t() });
}

function openKept(entry) {
  openScript(entry.text, entry.encoding, entry.name, { entry: entry.id, title: entry.title, keep: false });
  kept.choose(entry.id);
}

// A script the learner names is kept, an example among them.
function renameScript(title) {
  page.title = title;
  if (page.file) return showKept();
  page.unsaved = true;
  keepScript();
}

function deleteScript() {
  const title = shownName(entryTitle({ title: page.title, name: page.name }, t()));
  if (!window.confirm(t().confirmDelete(title))) return;
  clearTimeout(storeTimer);
  page.unsaved = false;
  kept.remove(page.entry);
  const next = kept.current();
  if (next) openKept(next);
  else openScript('', utf8, '');
  report('deleted', title);
}

async function share() {
  if (page.file) {
    report('tooLargeToShare');
    return;
  }
  let url;
  try {
    url = await shareUrl(scriptBytes());
    history.replaceState(null, '', url);
  } catch (error) {
    report('failed', error.message);
    return;
  }
  try {
    await navigator.clipboard.writeText(url);
    report('shareCopied');
  } catch {
    report('shareShown');
  }
}

function showSpeed() {
  element('speed-name').textContent = t().speedNames[Number(element('speed').value)] ?? '';
  element('speed').setAttribute('aria-valuetext', element('speed-name').textContent);
}

// Zoom: 0 fits the room; n > 0 shows each picture pixel as n device pixels.
function zoomBy(delta) {
  const current = page.zoom || page.fittedScale;
  const next = delta > 0 ? Math.floor(current) + 1 : Math.ceil(current) - 1;
  page.zoom = next <= page.fittedScale ? 0 : Math.min(largestZoom, next);
  fitPicture();
  say(t().zoomShown(page.zoom));
}

function setPresenting(on) {
  document.body.classList.toggle('presenting', on);
  element('present').setAttribute('aria-pressed', String(on));
  element('present-move').textContent = String(controls.stepPosition());
  if (on && document.fullscreenEnabled && !document.fullscreenElement) {
    document.documentElement.requestFullscreen().catch(() => {});
  } else if (!on && document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  }
  fitPicture();
}

let fitPicture = () => {};

function bindButtons() {
  element('language').addEventListener('click',
    () => { const next = page.language === 'cs' ? 'en' : 'cs'; rememberLanguage(next); setLanguage(next); });
  element('example').addEventListener('change', (event) => {
    if (event.target.value) chooseExample(event.target.value);
  });
  element('draw-all').addEventListener('click', () => controls.drawAll());
  element('next-move').addEventListener('click', controls.nextMove);
  element('remove-move').addEventListener('click', controls.removeLastMove);
  element('clear').addEventListener('click', controls.clear);
  element('limit').addEventListener('keydown', (event) => { if (event.key === 'Enter') controls.drawAll(); });
  element('limit').addEventListener('blur', () => readLimit(element('limit')));
  element('speed').addEventListener('input', showSpeed);
  element('zoom-in').addEventListener('click', () => zoomBy(1));
  element('zoom-out').addEventListener('click', () => zoomBy(-1));
  element('present').addEventListener('click', () => setPresenting(!document.body.classList.contains('presenting')));
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && document.body.classList.contains('presenting')) setPresenting(false);
  });
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && document.body.classList.contains('presenting')) setPresenting(false);
  });
  element('save-picture').addEventListener('click',
    () => savePng(picture, handedInName('.png'), saveBlob));
  element('save-script').addEventListener('click', () => saveBlob(
    page.file ? page.file.file : new Blob([scriptBytes()], { type: 'text/plain' }), handedInName('.txt')));
  element('share').addEventListener('click', share);
  element('kept').addEventListener('change', (event) => {
    const entry = kept.entries().find((item) => item.id === event.target.value);
    if (entry && entry.id !== page.entry) openKept(entry);
  });
  element('script-title').addEventListener('input', (event) => renameScript(event.target.value));
  element('new-script').addEventListener('click', () => openScript('', utf8, '', { title: '' }));
  element('delete-script').addEventListener('click', deleteScript);
  window.addEventListener('beforeprint', () => { element('print-script').textContent = view.state.doc.toString(); });
  window.addEventListener('pagehide', keepScript);
  acceptFiles({ input: element('open-file'), dropZone: element('drop-zone'), onOpen: openChosenFile });
}

// A link's script opens as a new kept script (or the kept one with the same
// text), showing the line the link names; a broken link or one too large says so, and the kept script opens.
async function firstScript() {
  const shared = await sharedScript();
  if (shared) history.replaceState(null, '', location.href.replace(/#.*$/, ''));
  if (shared?.bytes) {
    const { text, encoding } = bytesToText(shared.bytes);
    const same = kept.entries().find((entry) => entry.text === text && entry.encoding === encoding);
    if (same) openKept(same);
    else openScript(text, encoding, '', { title: t().sharedTitle, keep: true });
    if (shared.line) markCommand(view, shared.line, 1, encoding);
    report('linkOpened');
    return;
  }
  const stored = kept.current();
  if (stored) openKept(stored);
  else await chooseExample(exampleNames[0]);
  if (shared?.broken) report('linkBroken');
  if (shared?.tooLarge) report('linkTooLarge', largeScriptBytes);
}

async function start() {
  setLanguage(page.language);
  bindButtons();
  fitPicture = fitToContainer(picture, element('picture-room'), {
    layers: [element('turtle')], zoom: () => page.zoom,
    widest: () => {
      const layout = document.querySelector('.layout');
      const style = getComputedStyle(layout);
      const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight) + parseFloat(style.columnGap);
      const editorSide = document.body.classList.contains('presenting') ? 0 : 320;
      // Where the controls stand beside the picture (a low screen), their column too.
      const section = element('picture-section');
      const beside = getComputedStyle(section).display === 'grid' ? section.clientWidth - element('picture-room').clientWidth : 0;
      return layout.clientWidth - padding - editorSide - beside;
    },
    onFit: (width) => {
      document.querySelector('.layout').style.setProperty('--picture-width', `${Math.ceil(width) + 2}px`);
      if (!page.zoom) page.fittedScale = (width * (window.devicePixelRatio || 1)) / pictureSize;
      element('picture-room').classList.toggle('zoomed', page.zoom > 0);
    },
  });
  controls.clear();
  report('loading');
  registerServiceWorker();
  try {
    await zelva.ready;
  } catch (error) {
    report('failed', error.message);
    return;
  }
  // The default limit is the core's alone; a number typed while it loaded stays.
  if (element('limit').value === '') element('limit').value = String(zelva.defaultLimit);
  report('cleared');
  await firstScript();
  body.ready = 'true';
}

start();
