// The web page in headless Chromium, as a learner uses it: typing a trap
// shows its warning underlined where it stands, opening a file lists what
// zelva's check says, the step buttons and "draw all" give the core's own
// pictures, the explanation shows the picture at its line, the share link and
// the saved picture keep the script and the pixels, a dropped file opens, a
// script too large to edit is drawn, stepped, checked and explained from its
// file with its first part shown read-only, the page speaks Czech
// and English, works by keyboard and at phone width, from file:// and from a
// server on 127.0.0.1, and no request leaves it.
//
// Usage: node page_test.mjs SITE_DIR TRAPS_DIR EXAMPLES_DIR [ZELVA_RENDER]
// With ZELVA_RENDER, the Czech explanations are compared with its own.
// Exit status 77 (skipped) when Chromium or the npm packages are missing.
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { each, expect, failures, helpAfter, openPage, serve, settled, typeScript } from './page_driver.mjs';

const [site, traps, examples, render] = process.argv.slice(2).map((path) => resolve(path));
const chromium = process.env.ZELVA_CHROMIUM || '/usr/bin/chromium';
const modules = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'package.json');
let puppeteer;
try {
  puppeteer = createRequire(modules)('puppeteer-core');
} catch {
  console.log('SKIP: puppeteer-core is not installed (npm ci --prefix web)');
  process.exit(77);
}
if (!existsSync(chromium)) {
  console.log(`SKIP: no Chromium at ${chromium}`);
  process.exit(77);
}

async function openFile(page, path) {
  const input = await page.$('#open-file');
  await helpAfter(page, () => input.uploadFile(path));
}

async function chooseExample(page, name) {
  await helpAfter(page, () => page.select('#example', name));
}

// The warnings list as --check prints it, less the file name.
function listedWarnings(page) {
  return page.$$eval('#warnings [role=option]', (options) => options.map((option) => {
    const [place, severity, message] = option.children;
    return `${place.textContent}: ${severity.textContent}: ${message.textContent}`;
  }));
}

// Line and byte column where each underline of a warning begins (or its
// point, where there is no text to underline, as in an empty script), in a
// script shown from UTF-8 or (latin) byte for byte.
function underlinedPlaces(page, latin = false) {
  return page.$$eval('.cm-lintRange-warning, .cm-lintPoint-warning', (marks, byteForByte) => marks.map((mark) => {
    const line = mark.closest('.cm-line');
    const lines = Array.from(document.querySelectorAll('.cm-content > .cm-line'));
    const range = document.createRange();
    range.setStart(line, 0);
    range.setEnd(mark, 0);
    const before = range.toString();
    const column = (byteForByte ? before.length : new TextEncoder().encode(before).length) + 1;
    return `${lines.indexOf(line) + 1}:${column}`;
  }), latin);
}

// Index of the first byte where the canvas differs from the core's picture for
// the example with these options, or -1 when every pixel is the same.
function pictureDiffers(page, script, options) {
  return page.evaluate((text, settings) => {
    const shown = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 700, 700).data;
    const expected = window.zelva.render(text, settings).rgba;
    if (shown.length !== expected.length) return 0;
    for (let at = 0; at < shown.length; at += 1) if (shown[at] !== expected[at]) return at;
    return -1;
  }, script, options);
}

const latin = (path) => readFileSync(path).toString('latin1');

async function testTraps(page) {
  await typeScript(page, 'p(1)\n  x(5) f(10)');
  const typed = await listedWarnings(page);
  expect(typed.some((line) => line.startsWith('2:3: warning:') && line.endsWith('[unknown-command]')),
    `typed x(5): unknown command listed at 2:3 (${typed[0]})`);
  expect((await underlinedPlaces(page)).includes('2:3'), 'typed x(5): underlined from 2:3');
  for (const file of readdirSync(traps).filter((name) => name.endsWith('.txt')).sort()) {
    const name = file.slice(0, -4);
    await openFile(page, join(traps, file));
    const expected = readFileSync(join(traps, `${name}.en`), 'utf8').split('\n').filter(Boolean)
      .map((line) => line.slice(file.length + 1));
    const listed = await listedWarnings(page);
    expect(JSON.stringify(listed) === JSON.stringify(expected),
      `trap ${name}: the list is what --check prints${listed.length ? '' : ' (nothing)'}`);
    const ascii = /^[\x00-\x7f]*$/.test(latin(join(traps, file)));
    if (!ascii) continue;
    const underlined = await underlinedPlaces(page);
    const warnings = expected.filter((line) => / warning: /.test(line)).map((line) => line.split(': ')[0]);
    expect(warnings.every((place) => underlined.includes(place)),
      `trap ${name}: each warning underlined where it stands (${warnings.join(' ')})`);
  }
}

const setSpeed = (page, value) => page.$eval('#speed', (input, to) => {
  input.value = to;
  input.dispatchEvent(new Event('input'));
}, value);

const stepShown = (page) => page.$eval('#step-position', (output) => output.textContent);

// The steps show the marked picture of their move and say what it drew; the
// move box is left alone, so "draw all" after stepping draws everything.
async function testSteps(page) {
  await chooseExample(page, '03-house');
  const house = latin(join(examples, '03-house.txt'));
  for (const [button, limit] of [['#next-move', 1], ['#next-move', 2], ['#next-move', 3], ['#remove-move', 2]]) {
    await page.click(button);
    expect(await stepShown(page) === `move ${limit}` && await pictureDiffers(page, house, { limit, mark: true }) === -1,
      `${button} to move ${limit}: the step shown beside the box, the marked picture of move ${limit}`);
  }
  const said = await page.$eval('#status', (status) => status.textContent);
  const { to } = await page.evaluate((text) => window.zelva.explainRecords(text)
    .find((record) => record.moves === 2 && ['line', 'move'].includes(record.effect)), house);
  expect(said.startsWith('Move 2: a ') && said.endsWith(` to ${to.x}, ${to.y}.`), `a step says what its move drew (${said})`);
  const box = await page.$eval('#limit', (input) => [input.value, String(window.zelva.defaultLimit)]);
  expect(box[0] === box[1], `the move box shows the core's default limit, left alone by the steps (${box})`);
  await page.click('#draw-all');
  await settled(page);
  expect(await pictureDiffers(page, house, { limit: 1000000 }) === -1, 'draw all after two steps draws the whole script');
  for (let press = 0; press < 3; press += 1) await page.click('#remove-move');
  expect(await stepShown(page) === 'move -1' && await pictureDiffers(page, house, { limit: 0 }) === -1,
    'removing below move 0: the step shows -1 and the picture is white');
  await page.click('#clear');
  expect(await pictureDiffers(page, house, { limit: 0 }) === -1, 'clear: a white picture');
}

async function testDrawAll(page) {
  await page.$eval('#limit', (input) => { input.value = '1000000'; });
  await page.click('#draw-all');
  await typeScript(page, 'p(2) f(120) r(90) f(60)');
  expect(await pictureDiffers(page, 'p(2) f(120) r(90) f(60)', { limit: 1000000 }) === -1,
    'a moment after typing stops, the picture is the typed script\'s');
  const galaxy = latin(join(examples, '17-dragon-galaxy.txt'));
  await chooseExample(page, '17-dragon-galaxy');
  const frames = await page.evaluate(() => new Promise((done) => {
    const inks = [];
    const canvas = document.getElementById('canvas').getContext('2d');
    document.getElementById('draw-all').click();
    const sample = () => {
      const pixels = canvas.getImageData(0, 0, 700, 700).data;
      let ink = 0;
      for (let at = 0; at < pixels.length; at += 4) if (pixels[at] !== 255 || pixels[at + 1] !== 255) ink += 1;
      inks.push(ink);
      if (document.body.dataset.state === 'drawing') requestAnimationFrame(sample);
      else done(inks);
    };
    requestAnimationFrame(sample);
  }));
  const growing = new Set(frames.slice(0, -1).filter((ink) => ink > 0 && ink < frames.at(-1)));
  expect(growing.size >= 2, `draw all: the picture grows over the frames (${growing.size} pictures between white and done)`);
  expect(await pictureDiffers(page, galaxy, { limit: 1000000 }) === -1, 'draw all: ends with the core\'s picture');
  await page.$eval('#limit', (input) => { input.value = ''; });
  await page.click('#draw-all');
  await settled(page);
  expect(await page.$eval('#limit', (input) => input.value) === '0', 'an empty limit box reads as 0');
  await page.$eval('#limit', (input) => { input.value = '300'; });
  await page.click('#draw-all');
  await settled(page);
  expect(await pictureDiffers(page, galaxy, { limit: 300 }) === -1, 'draw all with 300 in the limit box');
  await setSpeed(page, '6');
  await page.$eval('#limit', (input) => { input.value = '1000000'; });
  const atOnce = await page.evaluate(() => {
    document.getElementById('draw-all').click();
    return document.body.dataset.state;
  });
  expect(atOnce === 'drawn' && await pictureDiffers(page, galaxy, { limit: 1000000 }) === -1,
    'draw all at once: the whole picture in one go');
  // One move a second: the turtle stands at the end of the move drawn so far.
  await setSpeed(page, '0');
  await chooseExample(page, '01-square');
  await page.click('#draw-all');
  await page.waitForFunction(() => document.body.dataset.state === 'drawing');
  const early = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const pixels = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 700, 700).data;
    let ink = 0;
    for (let at = 0; at < pixels.length; at += 4) if (pixels[at] !== 255) ink += 1;
    const turtle = document.getElementById('turtle');
    const drawn = turtle.getContext('2d').getImageData(0, 0, turtle.width, turtle.height).data.some((v) => v);
    done({ ink, drawn });
  })));
  const first = await page.evaluate((text) => {
    const pixels = window.zelva.render(text, { limit: 1 }).rgba;
    let ink = 0;
    for (let at = 0; at < pixels.length; at += 4) if (pixels[at] !== 255) ink += 1;
    return ink;
  }, latin(join(examples, '01-square.txt')));
  expect(early.ink === first && early.drawn, `one move a second: after the first frame one move and the turtle (${early.ink} of ${first})`);
  await page.click('#clear');
  // A speed chosen while it draws takes over: the galaxy at one move a second, then at once.
  await chooseExample(page, '17-dragon-galaxy');
  await page.click('#draw-all');
  await page.waitForFunction(() => document.body.dataset.state === 'drawing');
  await setSpeed(page, '6');
  await page.waitForFunction(() => document.body.dataset.state === 'drawn', { timeout: 60000 });
  expect(await pictureDiffers(page, galaxy, { limit: 1000000 }) === -1, 'a speed chosen while drawing takes over at once');
  await setSpeed(page, '4');
}

// Typing while "draw all" is still drawing, whether it began on a cleared
// picture or on a drawn one: the learner types on every frame until the
// drawing ends, so that it ends before the redraw after typing is due. The
// old script's picture is then shown as out of date, and a moment later the
// typed script is drawn.
async function testTypingWhileDrawing(page) {
  await setSpeed(page, '2');  // ten moves a second: the house takes a few seconds
  await page.$eval('#limit', (input) => { input.value = '1000000'; });
  for (const start of ['cleared', 'drawn']) {
    await chooseExample(page, '03-house');
    if (start === 'cleared') await page.click('#clear');
    await page.click('#draw-all');
    await page.waitForFunction(() => document.body.dataset.state === 'drawing');
    const typed = await page.evaluate((script) => new Promise((done) => {
      const view = document.querySelector('.cm-content').cmTile.root.view;
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: script } });
      const typeOn = () => {
        if (document.body.dataset.state !== 'drawing') {
          done({ stale: !document.getElementById('out-of-date').hidden, text: view.state.doc.toString() });
          return;
        }
        view.dispatch({ changes: { from: view.state.doc.length, insert: ' ' } });
        requestAnimationFrame(typeOn);
      };
      requestAnimationFrame(typeOn);
    }), 'p(2) f(120) r(90) f(60)');
    expect(typed.stale, `typing while drawing from a ${start} picture: the old script's picture is out of date`);
    await settled(page);
    expect(await pictureDiffers(page, typed.text, { limit: 1000000 }) === -1,
      `typing while drawing from a ${start} picture: then the typed script is drawn`);
  }
  await setSpeed(page, '4');
}

// The editor's whole text (CodeMirror shows only the lines in view).
const editorText = (page) => page.evaluate(() =>
  document.querySelector('.cm-content').cmTile.root.view.state.doc.toString());

// A file dropped anywhere on the page is opened as a picked one is.
async function testDrop(page) {
  await helpAfter(page, () => page.evaluate(() => {
    const dropped = new DataTransfer();
    dropped.items.add(new File(['p(2)f(40)r(90)f(40)'], 'dropped.txt', { type: 'text/plain' }));
    for (const type of ['dragover', 'drop']) {
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: dropped, bubbles: true, cancelable: true }));
    }
  }));
  expect(await editorText(page) === 'p(2)f(40)r(90)f(40)'
    && await pictureDiffers(page, 'p(2)f(40)r(90)f(40)', { limit: 1000000 }) === -1,
  'a dropped file: shown in the editor and drawn');
}

// One of the page's counters (`dropped`: a script file's answers that came
// after the page had moved on; `filesOpened`), and waiting until it reaches a number.
const counter = (page, name) => page.evaluate((key) => Number(document.body.dataset[key] ?? 0), name);
const counterReaches = (page, name, least) => page.waitForFunction(
  (key, at) => Number(document.body.dataset[key] ?? 0) >= at, { timeout: 60000 }, name, least);

// A script too large to edit: its first part shown read-only with a note,
// drawn, stepped, checked and explained from the file as the core does it
// for the same bytes; what lies past the shown part is listed, not
// underlined; it is not put into a link; an example makes the editor
// editable again.
async function testLargeFile(page) {
  const lines = ['p(1)c(20,90,200)', '  x(5) f(10)'];
  while (lines.length < 420000) lines.push(`f(${200 + (lines.length % 7)})r(121)`);
  lines.push('F(10) f(1)');
  const text = `${lines.join('\n')}\n`;
  const scratch = mkdtempSync(join(tmpdir(), 'zelva-large-'));
  const path = join(scratch, 'large.txt');
  writeFileSync(path, text, 'latin1');
  await openFile(page, path);
  const note = await page.$eval('#large-note', (element) => (element.hidden ? '' : element.textContent));
  expect(note.includes(`${(text.length / 1e6).toFixed(1)} MB`), `large file: the note says its size (${note.slice(0, 40)}…)`);
  const shown = await editorText(page);
  expect(shown.length === 65536 && text.startsWith(shown), 'large file: the editor shows its first 64 KiB');
  await page.click('.cm-content');
  await page.keyboard.type('zz');
  const typed = await editorText(page);
  expect(typed === shown, 'large file: the editor is read-only');
  const expected = (await page.evaluate((script) => window.zelva.check(script), text))
    .map((line) => line.slice('script.txt:'.length));
  const listed = await listedWarnings(page);
  expect(JSON.stringify(listed) === JSON.stringify(expected) && listed.length >= 2,
    `large file: the warnings are what --check says (${listed.length})`);
  const underlined = await underlinedPlaces(page);
  expect(underlined.includes('2:3') && !underlined.some((place) => Number(place.split(':')[0]) > 5000),
    `large file: underlined where the shown part holds it, nothing past it (${underlined.join(' ')})`);
  expect(await pictureDiffers(page, text, { limit: 1000000 }) === -1, 'large file: drawn as the core draws it');
  const explained = await page.$$eval('#explanation [role=option]', (options) => options.length);
  const cut = await page.$eval('#explain-cut', (element) => !element.hidden);
  expect(explained === 2000 && cut, `large file: the first 2000 lines explained, said to be cut (${explained})`);
  let step = Number.NaN;
  while (!(step >= 2)) {  // the step position stays from the scripts before
    await page.evaluate(() => { document.body.dataset.state = ''; });
    await page.click('#next-move');
    await page.waitForFunction(() => document.body.dataset.state === 'stepped', { timeout: 60000 });
    step = Number((await stepShown(page)).replace('move ', ''));
  }
  expect(await pictureDiffers(page, text, { limit: step, mark: true }) === -1,
    `large file: next move shows move ${step} marked`);
  const before = step;
  const late = await counter(page, 'dropped');
  await page.evaluate(() => {
    document.body.dataset.state = '';
    for (let press = 0; press < 3; press += 1) document.getElementById('next-move').click();
  });
  await page.waitForFunction(() => document.body.dataset.state === 'stepped', { timeout: 60000 });
  await counterReaches(page, 'dropped', late + 2);  // the first two steps' pictures
  expect(await stepShown(page) === `move ${before + 3}`
    && await pictureDiffers(page, text, { limit: before + 3, mark: true }) === -1,
  'large file: three quick steps show the last one\'s picture');
  await page.evaluate(() => {
    document.getElementById('draw-all').click();
    document.getElementById('clear').click();
  });
  await counterReaches(page, 'dropped', late + 3);  // the drawing's end
  expect(await pictureDiffers(page, text, { limit: 0 }) === -1
    && await page.evaluate(() => document.body.dataset.state) === 'cleared',
  'large file: clear stops a drawing under way, and nothing of it shows later');
  const address = await page.evaluate(() => location.href);
  await page.click('#share');
  expect(await page.evaluate(() => location.href) === address
    && await page.$eval('#status', (status) => status.textContent.includes('link')),
  'large file: not put into a link, and the page says why');
  await chooseExample(page, '01-square');
  await typeScript(page, 'p(1)f(10)');
  const editable = await editorText(page);
  expect(editable === 'p(1)f(10)' && await page.$eval('#large-note', (element) => element.hidden),
    'after a large file, an example is editable again and the note is gone');
  const opened = await counter(page, 'filesOpened');
  await (await page.$('#open-file')).uploadFile(path);
  await chooseExample(page, '02-pens-and-colours');
  await counterReaches(page, 'filesOpened', opened + 1);
  await settled(page);
  expect(await editorText(page) === latin(join(examples, '02-pens-and-colours.txt'))
    && await page.$eval('#large-note', (element) => element.hidden),
  'an example chosen while a large file opens is what the page shows');
  rmSync(scratch, { recursive: true, force: true });
}

async function testExplain(page) {
  await chooseExample(page, '03-house');
  const house = latin(join(examples, '03-house.txt'));
  const records = await page.evaluate((text) => window.zelva.explainRecords(text, { limit: 1000000 }), house);
  const options = await page.$$('#explanation [role=option]');
  expect(options.length === records.length && records.length > 6, `explanation: one line per command (${records.length})`);
  await options[6].click();
  await page.keyboard.press('ArrowDown');
  const record = records[7];
  const marked = await page.$eval('.cm-explained', (mark) => mark.textContent).catch(() => '');
  const lines = house.split('\n');
  const command = lines[record.line - 1].slice(record.column - 1);
  expect(marked.length > 0 && command.startsWith(marked),
    `explanation line 8 (arrow key): its command '${marked}' marked at ${record.line}:${record.column}`);
  expect(await pictureDiffers(page, house, { limit: record.moves }) === -1,
    `explanation line 8: the picture after ${record.moves} moves`);
  // A turn: the turtle shows on the layer over the picture, and the line says its heading as learners count it.
  const turn = records.findIndex((item, index) => index > 0 && /^[lr] /.test(item.text));
  await options[turn].click();
  await page.waitForFunction(() => document.body.dataset.state === 'explained');
  const said = await page.$eval('#status', (status) => status.textContent);
  const turtleDrawn = await page.$eval('#turtle', (layer) =>
    layer.getContext('2d').getImageData(0, 0, layer.width, layer.height).data.some((value) => value));
  expect(turtleDrawn && /The turtle is at -?\d+, -?\d+, heading -?\d+(°|, which is \d+°)\./.test(said),
    `an explanation line of a turn: the turtle shown, its heading said (${said})`);
  await typeScript(page, 'p(1) r(90) r(396) f(50) l(500)');
  const turnLines = await page.$$('#explanation [role=option]');
  await turnLines[2].click();
  await page.waitForFunction(() => document.body.dataset.state === 'explained');
  const heading = await page.$eval('#status', (status) => status.textContent);
  expect(heading.includes('heading 396, which is 36°'), `heading 396 is said to be 36° (${heading})`);
}

async function testShareAndSave(browser, page, url) {
  await chooseExample(page, '04-star');
  const before = await page.evaluate(() => location.href);
  await page.click('#share');
  // The page compresses the script before it sets the address: wait for it.
  await page.waitForFunction((old) => location.href !== old && location.href.includes('#z='),
    { timeout: 10000 }, before).catch(() => {});
  const link = await page.evaluate(() => location.href);
  expect(link.startsWith(url) && /#z=[A-Za-z0-9_-]+$/.test(link), 'share link: the script in the fragment, compressed');
  const star = latin(join(examples, '04-star.txt'));
  const { page: shared } = await openPage(browser, link);
  const text = await shared.$$eval('.cm-content > .cm-line', (lines) => lines.map((l) => l.textContent).join('\n'));
  expect(text === star, 'share link: opens with the same script');
  expect(await pictureDiffers(shared, star, { limit: 1000000 }) === -1, 'share link: draws it at once');
  await shared.close();
  const { page: plain } = await openPage(browser, `${url}#s=${Buffer.from(star, 'latin1').toString('base64url')}`);
  const plainText = await plain.$$eval('.cm-content > .cm-line', (lines) => lines.map((l) => l.textContent).join('\n'));
  expect(plainText === star, 'a link with the bytes uncompressed (#s=) opens too');
  await plain.close();

  const downloads = mkdtempSync(join(tmpdir(), 'zelva-page-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.bringToFront();
  await page.click('#save-picture');
  const png = join(downloads, '04-star.png');
  for (let wait = 0; wait < 100 && !existsSync(png); wait += 1) await new Promise((done) => setTimeout(done, 100));
  const same = existsSync(png) && await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes]), { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const scratch = new OffscreenCanvas(700, 700).getContext('2d');
    scratch.drawImage(image, 0, 0);
    const saved = scratch.getImageData(0, 0, 700, 700).data;
    const shown = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 700, 700).data;
    return image.width === 700 && saved.every((value, at) => value === shown[at]);
  }, readFileSync(png).toString('base64'));
  expect(same, 'save picture: a 700 × 700 PNG with the canvas\'s pixels');

  // A script that is not UTF-8 keeps its bytes; its place after such a byte is counted in bytes.
  const bytes = Buffer.from('p(1) c(0,0,200)\n\xe9\xe8 f(50) r(90) x(5)\r\nf(50)\n', 'latin1');
  const latinFile = join(downloads, 'latin.txt');
  writeFileSync(latinFile, bytes);
  await openFile(page, latinFile);
  rmSync(latinFile);
  await page.click('#save-script');
  for (let wait = 0; wait < 100 && !existsSync(latinFile); wait += 1) await new Promise((done) => setTimeout(done, 100));
  expect(existsSync(latinFile) && readFileSync(latinFile).equals(bytes), 'save script: a Latin-1 file saved with its own bytes');
  const expected = await page.evaluate((text) => window.zelva.checkRecords(text)
    .filter((record) => record.severity === 'warning').map((record) => `${record.line}:${record.column}`), bytes.toString('latin1'));
  const underlined = await underlinedPlaces(page, true);
  expect(expected.length > 0 && expected.every((place) => underlined.includes(place)),
    `a Latin-1 file's warnings underlined at their byte columns (${expected.join(' ')})`);
  rmSync(downloads, { recursive: true, force: true });
}

// On the Czech page each trap's warnings read as zelva-render --check prints
// them under a Czech locale.
async function czechTraps(page) {
  const differing = [];
  for (const file of readdirSync(traps).filter((name) => name.endsWith('.txt')).sort()) {
    await openFile(page, join(traps, file));
    const expected = readFileSync(join(traps, `${file.slice(0, -4)}.cs`), 'utf8').split('\n').filter(Boolean)
      .map((line) => line.slice(file.length + 1).replace(/ (warning|note): /, ' '));
    const listed = await page.$$eval('#warnings [role=option]', (options) => options.map((option) =>
      `${option.children[0].textContent}: ${option.children[2].textContent}`));
    if (JSON.stringify(listed) !== JSON.stringify(expected)) differing.push(file);
  }
  expect(differing.length === 0, `the Czech page lists each trap's warnings in Czech (${differing.join(' ')})`);
}

// On the Czech page the explanation reads as zelva-render --explain prints it
// under a Czech locale.
async function czechExplanations(page) {
  if (!render) return;
  const scripts = ['02-pens-and-colours', '03-house', '11-lettering'].map((name) => join(examples, `${name}.txt`))
    .concat(['extra-number', 'decimal-comma', 'source-order'].map((name) => join(traps, `${name}.txt`)));
  const differing = [];
  for (const script of scripts) {
    await openFile(page, script);
    const printed = execFileSync(render, ['--explain', basename(script)], { cwd: dirname(script),
      env: { ...process.env, LC_ALL: 'C.UTF-8', LANGUAGE: 'cs' } }).toString().split('\n').filter(Boolean)
      .map((line) => line.slice(basename(script).length + 1));
    const listed = await page.$$eval('#explanation [role=option]', (options) => options.map((o) => o.textContent));
    if (JSON.stringify(listed) !== JSON.stringify(printed)) differing.push(basename(script));
  }
  expect(differing.length === 0, `the Czech page explains in zelva-render's Czech (${differing.join(' ')})`);
}

async function testLanguages(browser, url) {
  const { page } = await openPage(browser, url, { languages: ['cs-CZ', 'cs'] });
  const czech = await page.$eval('#draw-all', (button) => button.textContent);
  expect(czech === 'Vykreslit celé' && await page.evaluate(() => document.documentElement.lang) === 'cs',
    'a Czech browser gets the Czech page');
  const named = await page.$$eval('#example option', (options) => options.map((option) => option.textContent));
  expect(named.includes('03 domeček') && named.includes('17 dračí galaxie'), 'the examples have Czech names');
  expect((await page.$eval('#help', (panel) => panel.textContent)).includes('otočí se o n stupňů doleva'),
    'the help is in Czech');
  const phrase = () => page.evaluate(() =>
    document.querySelector('.cm-content').cmTile.root.view.state.phrase('Selection deleted'));
  expect(await phrase() === 'Výběr smazán', 'the editor\'s own words are Czech too');
  await czechTraps(page);
  await czechExplanations(page);
  await page.click('#language');
  expect(await page.$eval('#draw-all', (button) => button.textContent) === 'Draw all'
    && await phrase() === 'Selection deleted', 'the switch turns it English, the editor\'s words too');
  await page.reload();
  await page.waitForSelector('body[data-ready]');
  expect(await page.$eval('#draw-all', (button) => button.textContent) === 'Draw all', 'and the choice is kept');
  await page.click('#language');
  await page.close();
}

// A letter typed where a command begins offers that command with the help's
// words in the page's language; taking it writes the name and its brackets
// with the cursor between them. Ctrl+Space offers all five; a letter inside
// a longer name or a comment's words offers nothing.
async function testCompletion(browser, url) {
  const { page } = await openPage(browser, url);
  const language = () => page.evaluate(() => document.documentElement.lang);
  const kept = await language();  // the language an earlier test left chosen, chosen again at the end
  if (kept !== 'en') await page.click('#language');
  const shown = async () => {
    await page.waitForSelector('.cm-completionInfo', { timeout: 5000 });
    return page.evaluate(() => ({
      options: [...document.querySelectorAll('.cm-tooltip-autocomplete li')].map((item) => item.textContent),
      info: document.querySelector('.cm-completionInfo').textContent,
    }));
  };
  // What the editor's next ask for completions offered, after typing `text`.
  const offeredAfter = async (text) => {
    const asked = await page.evaluate(() => Number(document.body.dataset.completions ?? 0));
    await page.keyboard.type(text);
    await page.waitForFunction((n) => Number(document.body.dataset.completions ?? 0) > n, { timeout: 5000 }, asked);
    return page.evaluate(() => Number(document.body.dataset.completionsOffered));
  };
  await typeScript(page, 'p(2) R');  // a capital, which is no command, offered as the command
  const english = await shown();
  await page.keyboard.press('Enter');
  await page.keyboard.type('90');
  const text = await page.evaluate(() => document.querySelector('.cm-content').cmTile.root.view.state.doc.toString());
  expect(english.options.length === 1 && english.options[0].startsWith('r(n)') && english.info === 'turns right by n degrees'
    && text === 'p(2) r(90)', `a command's letter offers it in English, and Enter writes it, in small letters (${JSON.stringify(english)}, ${text})`);
  await page.keyboard.press('End');
  await page.keyboard.down('Control');
  await page.keyboard.press('Space');
  await page.keyboard.up('Control');
  const all = await shown();
  await page.keyboard.press('Escape');
  expect(JSON.stringify(all.options.map((option) => option.slice(0, option.indexOf(')') + 1)).sort())
    === '["c(r,g,b)","f(n)","l(n)","p(n)","r(n)"]', `Ctrl+Space offers the five commands (${all.options.join(' | ')})`);
  const inName = await offeredAfter(' fo');
  const inComment = await offeredAfter(')# a l');
  expect(inName === 0 && inComment === 0, `nothing offered inside a longer name or a comment's words (${inName}, ${inComment})`);
  await page.click('#language');
  await typeScript(page, 'l');
  const czech = await shown();
  expect(czech.info === 'otočí se o n stupňů doleva', `on the Czech page, the help's Czech words (${czech.info})`);
  await page.keyboard.press('Escape');
  if (await language() !== kept) await page.click('#language');
  await page.close();
}

async function testKeyboardAndPhone(browser, url) {
  const { page } = await openPage(browser, url, { width: 390, height: 844 });
  expect(await page.evaluate(() => document.documentElement.scrollWidth) <= 390, 'phone width: nothing wider than the screen');
  const unnamed = await page.evaluate(() => Array.from(document.querySelectorAll('button, input, select, canvas, [role=listbox]'))
    .filter((control) => control.getAttribute('aria-hidden') !== 'true' && !control.labels?.length && !control.getAttribute('aria-label')
      && !control.getAttribute('aria-labelledby') && !control.textContent.trim())
    .map((control) => control.id || control.tagName));
  expect(unnamed.length === 0, `every control has a name for screen readers (${unnamed.join(' ')})`);
  let reached = false;
  for (let press = 0; press < 40 && !reached; press += 1) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement?.id === 'next-move');
  }
  expect(reached, 'the Tab key reaches "next move" (through the editor)');
  const before = await stepShown(page);
  await page.keyboard.press('Enter');
  expect((await stepShown(page)).endsWith(' 1'), `Enter on "next move" steps to move 1 (${before} before)`);
  await page.close();
}

// Where the room holds 700 device pixels (a 1920 × 1080 screen at the usual
// zooms, phones), each picture pixel covers a whole number of them.
async function testCrispness(browser, url) {
  const screens = [[1920, 1080, 1], [1536, 864, 1.25], [1280, 720, 1.5], [390, 844, 2], [390, 844, 3]];
  const blurred = [];
  for (const [width, height, ratio] of screens) {
    const { page } = await openPage(browser, url, { width, height, ratio });
    const shown = await page.$eval('#canvas', (canvas) => canvas.clientWidth * devicePixelRatio);
    if (Math.abs(shown / 700 - Math.round(shown / 700)) > 0.01) blurred.push(`${width}@${ratio}: ${shown}`);
    await page.close();
  }
  expect(blurred.length === 0, `the picture at a whole number of device pixels per pixel (${blurred.join(', ')})`);
}

async function testServer(browser) {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const { page, strangers } = await openPage(browser, url);
  await chooseExample(page, '01-square');
  expect(await pictureDiffers(page, latin(join(examples, '01-square.txt')), { limit: 1000000 }) === -1,
    'from a server on 127.0.0.1: an example drawn as the core draws it');
  await browser.defaultBrowserContext().overridePermissions(`http://127.0.0.1:${server.address().port}`,
    ['clipboard-read', 'clipboard-sanitized-write']);
  await page.bringToFront();
  await page.click('#share');
  await page.waitForFunction(() => document.body.dataset.state === 'shareCopied', { timeout: 10000 }).catch(() => {});
  const copied = await page.evaluate(() => navigator.clipboard.readText().catch(() => ''));
  expect(copied.includes('#z=') && copied === await page.evaluate(() => location.href),
    'from a server, where the clipboard may be written: share link copies the address');
  expect(strangers.length === 0, `from a server: no request leaves the page (${strangers.join(' ')})`);
  await page.close();
  server.close();
}

const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
  args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] });
try {
  const url = `file://${join(site, 'index.html')}`;
  const { page, strangers } = await openPage(browser, url);
  await each([() => testTraps(page), () => testSteps(page), () => testDrawAll(page), () => testTypingWhileDrawing(page),
    () => testExplain(page),
    () => testShareAndSave(browser, page, url), () => testDrop(page),
    () => testLargeFile(page)]);
  expect(strangers.length === 0, `from file://: no request leaves the page (${strangers.join(' ')})`);
  await page.close();
  await each([() => testLanguages(browser, url), () => testCompletion(browser, url), () => testKeyboardAndPhone(browser, url),
    () => testCrispness(browser, url), () => testServer(browser)]);
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('page: all checks passed');
