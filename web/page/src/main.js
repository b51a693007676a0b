// The page: wires the editor, the picture, the drawing buttons, the learners'
// help and the files to the drawing core, `window.zelva`, which zelva.js
// defines before this script runs (and which scripts automating the page use).
import { createDrawingControls, readLimit } from './drawing-controls.js';
import { createEditor, setText, setWording } from './editor.js';
import { exampleNames, loadExample } from './examples.js';
import { acceptFiles, fileNameFor, saveBlob } from './files.js';
import { applyTexts, initialLanguage, rememberLanguage, textsFor } from './i18n.js';
import { explainShown, showExplanation, showWarnings } from './learner-help.js';
import { createPicture, fitToContainer, savePng } from './picture.js';
import { bytesToText, latin1, textToBytes, utf8 } from './script-bytes.js';
import { largeScriptBytes, openScriptFile, previewBytes } from './script-file.js';
import { sharedScript, shareUrl, storedScript, storeScript } from './share.js';

const helpDelay = 20;     // ms after the last keystroke before the warnings are brought up to date
const explainDelay = 300; // ms after the last keystroke before the explanation is (it takes longer)
const storeDelay = 1000;  // ms after the last keystroke before the script is kept

const zelva = window.zelva ?? { ready: Promise.reject(new Error('zelva.js is missing beside the page')) };
const element = (id) => document.getElementById(id);
// `file`: a script too large to edit, read from its file (script-file.js).
const page = { language: initialLanguage(), encoding: utf8, name: '', bytes: null, file: null };
const t = () => textsFor(page.language);

function report(what, ...values) {
  const text = t()[what];
  const status = element('status');
  status.textContent = typeof text === 'function' ? text(...values) : text;
  status.classList.toggle('failure', what === 'failed');
  document.body.dataset.state = what;  // lets the page's tests wait for an action's end
}

function scriptBytes() {
  if (!page.bytes) page.bytes = textToBytes(view.state.doc.toString(), page.encoding);
  return page.bytes;
}

const view = createEditor(element('editor'), { label: t().editorLabel, onChange: scriptChanged });
const picture = createPicture(element('canvas'));
const controls = createDrawingControls({
  core: zelva, picture, limitInput: element('limit'), animate: () => element('animate').checked,
  script: scriptBytes, scriptFile: () => page.file, report,
});

let helpTimer = 0;
let explainTimer = 0;
let storeTimer = 0;
function scriptChanged() {
  page.bytes = null;
  clearTimeout(helpTimer);
  helpTimer = setTimeout(updateHelp, helpDelay);
  clearTimeout(explainTimer);
  clearTimeout(storeTimer);
  if (page.file) return;  // kept in its file, not in the browser
  storeTimer = setTimeout(() => storeScript(view.state.doc.toString(), page.encoding, page.name),
    storeDelay);
}

// Counts each update of the help, so that the page's tests can wait for it.
function counted(name) {
  document.body.dataset[name] = String(Number(document.body.dataset[name] ?? 0) + 1);
}

function helpFailed(error) {
  element('no-warnings').hidden = true;  // nothing is known about the script
  report('failed', error.message);
}

function helpSettings() {
  return { view, encoding: page.encoding, t: t(), language: page.language, partText: page.file !== null };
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

// The warnings at once, the explanation when the learner pauses.
function updateHelp() {
  helpFrom({ text: (bytes) => zelva.checkRecords(bytes), file: (help) => help.checkRecords() }, (records) => {
    showWarnings({ ...helpSettings(), list: element('warnings'), empty: element('no-warnings'), records });
  }, () => {
    counted('warningUpdates');
    explainTimer = setTimeout(updateExplanation, explainDelay);
  });
}

function updateExplanation() {
  helpFrom({ text: (bytes) => zelva.explainRecords(bytes, explainOptions),
    file: (help) => help.explainRecords(explainOptions) }, (records) => {
    const cutShort = records.length > explainShown || records.at(-1)?.moves >= explainShown;
    showExplanation({ ...helpSettings(), list: element('explanation'), empty: element('explain-empty'),
      cut: element('explain-cut'), cutShort, showAtMove: controls.showAtMove, records });
  }, () => counted('helpUpdates'));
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
// as the window draws a script it is started with.
function openScript(text, encoding, name) {
  openings += 1;
  closeScriptFile();
  page.encoding = encoding;
  page.name = name;
  setText(view, text);
  element('encoding-note').hidden = encoding !== latin1;
  controls.drawAll();
}

function openBytes(bytes, name) {
  const { text, encoding } = bytesToText(bytes);
  openScript(text, encoding, name);
}

function showLargeNote() {
  const note = element('large-note');
  note.hidden = !page.file;
  if (page.file) note.textContent = t().largeFile(page.file.size, previewBytes);
}

// A script too large to edit stays in its file; the editor shows its start.
async function openLargeFile(file) {
  const opening = ++openings;
  closeScriptFile();
  report('reading');
  const opened = await openScriptFile(zelva, file);
  if (opening !== openings) {
    opened.close();
    return;
  }
  page.file = opened;
  page.encoding = opened.preview.encoding;
  page.name = opened.name;
  showLargeNote();
  element('encoding-note').hidden = page.encoding !== latin1;
  setText(view, opened.preview.text, { readOnly: true });
  controls.drawAll();
}

async function openChosenFile(file) {
  try {
    if (file.size > largeScriptBytes) await openLargeFile(file);
    else openBytes(new Uint8Array(await file.arrayBuffer()), file.name);
  } catch (error) {
    report('failed', error.message);
  }
}

function setLanguage(language) {
  page.language = language;
  applyTexts(document, language);
  setWording(view, { label: t().editorLabel, phrases: t().editorPhrases });
  showLargeNote();
  fillExamples();
  if (view.state.doc.length) updateHelp();
}

function fillExamples() {
  const select = element('example');
  const chosen = select.value;
  const placeholder = new Option(t().chooseExample, '');
  select.replaceChildren(placeholder, ...exampleNames.map((name) => new Option(name, name)));
  select.value = chosen;
}

async function chooseExample(name) {
  try {
    openBytes(Uint8Array.from(await loadExample(name), (c) => c.charCodeAt(0)), `${name}.txt`);
  } catch (error) {
    report('failed', error.message);
  }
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

function bindButtons() {
  element('language').addEventListener('click',
    () => { const next = page.language === 'cs' ? 'en' : 'cs'; rememberLanguage(next); setLanguage(next); });
  element('example').addEventListener('change', (event) => {
    if (event.target.value) chooseExample(event.target.value);
  });
  element('draw-all').addEventListener('click', controls.drawAll);
  element('next-move').addEventListener('click', controls.nextMove);
  element('remove-move').addEventListener('click', controls.removeLastMove);
  element('clear').addEventListener('click', controls.clear);
  element('limit').addEventListener('keydown', (event) => { if (event.key === 'Enter') controls.drawAll(); });
  element('limit').addEventListener('blur', () => readLimit(element('limit')));
  element('save-picture').addEventListener('click',
    () => savePng(picture, fileNameFor(page.name, '.png'), saveBlob));
  element('save-script').addEventListener('click', () => saveBlob(
    page.file ? page.file.file : new Blob([scriptBytes()], { type: 'text/plain' }), fileNameFor(page.name, '.txt')));
  element('share').addEventListener('click', share);
  acceptFiles({ input: element('open-file'), dropZone: element('drop-zone'), onOpen: openChosenFile });
}

async function firstScript() {
  const shared = await sharedScript();
  if (shared) return openBytes(shared, '');
  const stored = storedScript();
  if (stored) return openScript(stored.text, stored.encoding === latin1 ? latin1 : utf8, stored.name ?? '');
  return chooseExample(exampleNames[0]);
}

async function start() {
  setLanguage(page.language);
  bindButtons();
  fitToContainer(picture, element('picture-room'));
  controls.clear();
  report('loading');
  try {
    await zelva.ready;
  } catch (error) {
    report('failed', error.message);
    return;
  }
  report('cleared');
  await firstScript();
  document.body.dataset.ready = 'true';
}

start();
