// zelva.openFile in headless Chromium against zelva-render: a script file
// the learner picked (a File on the disk, read by the core in a worker a
// block at a time) draws, traces, checks and explains exactly as
// zelva-render does, whichever block its bytes fall in; a growing drawing
// ends in the render's picture; an explanation can stop after some lines;
// a file changed on the disk and a closed file fail with one-line messages.
// Exit status 77 (skipped) without Chromium, puppeteer-core or the web build.
// Usage: node script_file_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { closeBrowser, expectLocalAndQuiet, expectations, launchBrowser, openPage, pageFolder,
         puppeteerOrSkip, serveFolder } from './api_browser.mjs';
import { nativeLearnerLines, nativeRender } from './api_native.mjs';

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-file-test-'));
const { failures, expectEqual } = expectations({ verbose: true });

// A script of a few megabytes whose traps, line ends (LF and CR LF) and
// last commands lie in later blocks than the first, ending in a byte 26
// with text after it, so that a block's edge falls inside commands.
function scriptAcrossBlocks() {
  const file = path.join(work, 'across-blocks.txt');
  const parts = ['p(2)c(200,40,40)\n'];
  for (let i = 0; i < 150000; ++i) {
    parts.push(i % 2 ? 'f(37)r(61)\r\n' : 'f( 23 ) l(0x1F)\n');
    if (i % 40000 === 39999) parts.push('F(10) c(0 0 255) f(50,5)\n');
  }
  parts.push('p(0)f(5)p(3)r(45)f(90)\x1Af(300)x(1)\n');
  fs.writeFileSync(file, Buffer.from(parts.join(''), 'latin1'));
  return file;
}

function everyByteScript() {
  const file = path.join(work, 'every-byte.txt');
  const bytes = Buffer.alloc(256 + 20);
  for (let i = 0; i < 256; ++i) bytes[i] = i;
  bytes.write('p(3)c(9,200,40)f(80)', 256, 'latin1');
  fs.writeFileSync(file, Buffer.concat([Buffer.from('p(1)f(30)r(45)\n'), bytes]));
  return file;
}

const example = (name) => path.join(sourceDir, 'examples', name);
const cases = [
  { script: example('10-tree.txt'), options: [{}, { limit: 100, mark: true }] },
  { script: example('17-dragon-galaxy.txt'), options: [{ mark: true }] },
  { script: everyByteScript(), options: [{}] },
  { script: scriptAcrossBlocks(), options: [{}, { limit: 7, mark: true }, { limit: 149990, mark: true }] },
];

// Puts the script into the page's file input, so that the page holds a File
// on the disk, as when the learner picks one.
async function pickFile(page, script) {
  await page.evaluate(() => {
    if (document.getElementById('picked')) return;
    const input = document.createElement('input');
    input.type = 'file';
    input.id = 'picked';
    document.body.append(input);
  });
  await (await page.$('#picked')).uploadFile(script);
}

// The file's answers in the page, pictures as the hashes of their bytes.
function fileAnswers(page, options) {
  return page.evaluate(async (all) => {
    const hash = async (rgba) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', rgba)))
      .map((b) => b.toString(16).padStart(2, '0')).join('');
    const file = await zelva.openFile(document.getElementById('picked').files[0]);
    const drawings = [];
    for (const opts of all) {
      const frames = [];
      const grown = await file.draw(opts, (frame) => frames.push(frame.moves));
      const rendered = await file.render(opts);
      drawings.push({ render: await hash(rendered.rgba), grown: await hash(grown.rgba), frames,
                      trace: await file.trace(opts), moves: grown.moves });
    }
    const answers = { drawings, check: await file.check(), explain: await file.explain(),
                      firstFive: await file.explain({ lines: 5 }),
                      records: await file.explainRecords({ limit: 3, lines: 40 }),
                      czech: await file.checkRecords({ language: 'cs' }) };
    file.close();
    return answers;
  }, options);
}

function yieldsIn(trace) {
  return trace.split('\n').filter((line) => line === 'yield').length;
}

async function checkCase(page, { script, options }) {
  const name = path.basename(script);
  await pickFile(page, script);
  const answers = await fileAnswers(page, options);
  options.forEach((opts, i) => {
    const what = `${name} ${JSON.stringify(opts)}`;
    const expected = nativeRender(render, work, script, opts);
    const drawn = answers.drawings[i];
    expectEqual(`render ${what}`, drawn.render, expected.rgbaHash);
    expectEqual(`draw ${what} ends in the picture`, drawn.grown, expected.rgbaHash);
    expectEqual(`trace ${what}`, drawn.trace === expected.trace, true);
    expectEqual(`draw ${what} moves`, drawn.moves, yieldsIn(expected.trace));
    expectEqual(`draw ${what} shows the first move, then more`,
                drawn.frames.length > 0 && (drawn.moves === 0 || drawn.frames[0] === 1) &&
                drawn.frames.every((moves, j) => j === 0 || moves > drawn.frames[j - 1]), true);
  });
  const explained = nativeLearnerLines(render, work, script, '--explain');
  expectEqual(`check ${name}`, answers.check, nativeLearnerLines(render, work, script, '--check'));
  expectEqual(`explain ${name}`, answers.explain, explained);
  expectEqual(`explain ${name}, five lines`, answers.firstFive, explained.slice(0, 5));
  const limited = nativeLearnerLines(render, work, script, '--explain', 3, { encoding: 'utf8' }).slice(0, 40);
  expectEqual(`explainRecords ${name}, limit 3, 40 lines`,
              answers.records.map((r) => (r.line ? `script.txt:${r.line}:${r.column}: ${r.text}` : r.text)),
              limited);
  expectEqual(`checkRecords ${name} in Czech`,
              answers.czech.map((r) => `script.txt:${r.line ? `${r.line}:${r.column}:` : ''} ${r.severity}: ${r.message}` +
                                       (r.name ? ` [${r.name}]` : '')),
              nativeLearnerLines(render, work, script, '--check', undefined, { language: 'cs', encoding: 'utf8' }));
}

// A file changed on the disk after it was picked cannot be read: the call
// fails with a one-line message naming it, and the page goes on.
async function checkChangedFile(page) {
  const script = path.join(work, 'changing.txt');
  fs.writeFileSync(script, 'p(1)f(10)');
  // A time long past, so that the change below gives the file another one
  // however coarse the file system's clock.
  const written = new Date(Date.UTC(2020, 0, 1));
  fs.utimesSync(script, written, written);
  await pickFile(page, script);
  // Chromium takes a picked file's size and time when the page first looks
  // at them, at some moment after the picking: the page looks before the
  // change, as the learners' page does when it opens the file picked.
  const seen = await page.evaluate(() => {
    const file = document.getElementById('picked').files[0];
    return { size: file.size, lastModified: file.lastModified };
  });
  expectEqual('the page sees the file as it was picked', seen, { size: 9, lastModified: written.getTime() });
  fs.writeFileSync(script, 'p(1)f(10)r(90)f(10)');
  const said = await page.evaluate(async () => {
    const file = await zelva.openFile(document.getElementById('picked').files[0]);
    const failure = await file.render({}).then(() => 'drawn', (error) => error.message);
    file.close();
    const closed = await file.check().then(() => 'checked', (error) => error.message);
    return { failure, closed, after: zelva.trace('p(1)f(10)') !== '' };
  });
  expectEqual('a file changed after it was picked fails naming it', said.failure,
              'Cannot read file changing.txt: it was changed or removed after it was opened; open it again');
  expectEqual('a closed file refuses', said.closed, 'this script file has been closed');
  expectEqual('the core goes on after a failed file', said.after, true);
}

const browser = await launchBrowser(puppeteer);
const folder = pageFolder(siteDir);
const { server, origin } = await serveFolder(folder);
try {
  const fromFile = await openPage(browser, pathToFileURL(path.join(folder, 'api-test.html')).href);
  for (const scriptCase of cases) await checkCase(fromFile.page, scriptCase);
  await checkChangedFile(fromFile.page);
  const fromServer = await openPage(browser, `${origin}/api-test.html`);
  await checkCase(fromServer.page, cases[0]);
  expectLocalAndQuiet(expectEqual, origin, fromFile, fromServer);
} finally {
  await closeBrowser(browser, { server, folders: [folder, work] });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`${failures.length} failure(s)`);
process.exit(failures.length === 0 ? 0 : 1);
