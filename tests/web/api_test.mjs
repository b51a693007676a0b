// The zelva JavaScript interface in headless Chromium against zelva-render:
// for every example and every golden test script, with the limits and marks
// those tests use, zelva.render gives the pixels and zelva.trace the trace
// that zelva-render writes, zelva.drawing grows into the same picture, and
// check/explain (and their records) say what --check/--explain print; the
// learners' core refuses to grade, in words, and the class view's grades. The
// page works from file:// and from a static server on 127.0.0.1, and makes
// no request anywhere else. Exit status 77 (skipped) without Chromium,
// puppeteer-core (npm ci --prefix web) or the web build.
// Usage: node api_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { closeBrowser, expectLocalAndQuiet, expectations, launchBrowser, openPage, pageFolder,
         puppeteerOrSkip, serveFolder } from './api_browser.mjs';
import { nativeLearnerLines, nativeRender } from './api_native.mjs';

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-api-test-'));
const { failures, expectEqual } = expectations();

function scriptsIn(folder, pattern) {
  return fs.readdirSync(folder).filter((name) => pattern.test(name)).sort()
    .map((name) => path.join(folder, name));
}

// A script of every byte value, and one of none.
function unusualScripts() {
  const everyByte = path.join(work, 'every-byte.txt');
  const bytes = Buffer.alloc(256 + 20);
  for (let i = 0; i < 256; ++i) bytes[i] = i;
  bytes.write('p(3)c(9,200,40)f(80)', 256, 'latin1');
  fs.writeFileSync(everyByte, Buffer.concat([Buffer.from('p(1)f(30)r(45)\n'), bytes]));
  const empty = path.join(work, 'empty.txt');
  fs.writeFileSync(empty, '');
  return [everyByte, empty];
}

const examples = scriptsIn(path.join(sourceDir, 'examples'), /^\d.*\.txt$/);
const golden = scriptsIn(path.join(sourceDir, 'tests/tools/scripts'), /\.txt$/);
const traps = scriptsIn(path.join(sourceDir, 'tests/check/traps'), /\.txt$/);
const goldenScript = (name) => path.join(sourceDir, 'tests/tools/scripts', name);

// Every drawing case: a script and the options the tests of zelva-render use.
const drawCases = [
  ...examples.flatMap((script) => [{}, { mark: true }, { limit: 100, mark: true }]
    .map((options) => ({ script, options }))),
  ...golden.flatMap((script) => [{}, { mark: true }].map((options) => ({ script, options }))),
  { script: goldenScript('square.txt'), options: { limit: 3, mark: true } },
  { script: goldenScript('marker.txt'), options: { limit: 2, mark: true } },
  { script: goldenScript('pens.txt'), options: { limit: 5, mark: true } },
  { script: goldenScript('spiral.txt'), options: { limit: 0 } },
  { script: goldenScript('spiral.txt'), options: { limit: -7, mark: true } },
  ...unusualScripts().flatMap((script) => [{}, { mark: true }].map((options) => ({ script, options }))),
];
const learnerCases = [...traps, ...examples, ...golden, ...unusualScripts()]
  .map((script) => ({ script }))
  .concat([{ script: examples[2], limit: 3 }, { script: goldenScript('pens.txt'), limit: 0 }]);

const label = (script, options) => `${path.relative(sourceDir, script)} ${JSON.stringify(options || {})}`;
const latin1 = (script) => fs.readFileSync(script, 'latin1');

// In the page: the interface's answers, the picture as the hash of its bytes.
async function inPage(page, call, script, options) {
  return page.evaluate(async (callName, text, opts) => {
    const hash = async (rgba) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', rgba)))
      .map((b) => b.toString(16).padStart(2, '0')).join('');
    const z = globalThis.zelva;
    switch (callName) {
      case 'draw': {
        const picture = z.render(text, opts);
        const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
        return { rgbaHash: await hash(picture.rgba), trace: z.trace(bytes, opts),
                 size: [picture.width, picture.height, picture.rgba.length, picture.opaque] };
      }
      case 'grow': {
        const drawing = z.drawing(text, opts);
        const first = drawing.advance(opts.step);
        const firstHash = await hash(drawing.rgba());
        let state = first;
        while (!state.done) state = drawing.advance(opts.step);
        const answer = { first, firstHash, last: state, lastHash: await hash(drawing.rgba()) };
        drawing.dispose();
        return answer;
      }
      case 'learn': {
        const answer = {};
        for (const language of ['en', 'cs']) {
          const withLanguage = { ...opts, language };
          answer[language] = { check: z.check(text, withLanguage), explain: z.explain(text, withLanguage),
                               checkRecords: z.checkRecords(text, withLanguage),
                               explainRecords: z.explainRecords(text, withLanguage) };
        }
        answer.english = JSON.stringify(z.check(text, opts)) === JSON.stringify(answer.en.check);
        answer.yields = z.trace(text, opts).split('\n').filter((line) => line === 'yield').length;
        return answer;
      }
      default:
        throw new Error(callName);
    }
  }, call, latin1(script), options || {});
}

async function checkDrawing(page, { script, options }) {
  const expected = nativeRender(render, work, script, options);
  const actual = await inPage(page, 'draw', script, options);
  expectEqual(`render ${label(script, options)}`, actual.rgbaHash, expected.rgbaHash);
  expectEqual(`trace ${label(script, options)}`, actual.trace, expected.trace);
  expectEqual(`picture size ${label(script, options)}`, actual.size, [700, 700, 1960000, true]);
}

// Grown a few moves at a time, the picture ends as one render draws it, and
// after the first steps it is the picture of that many moves.
async function checkGrowing(page, { script, options }, step) {
  const grown = await inPage(page, 'grow', script, { ...options, step });
  expectEqual(`drawing ${label(script, options)} end`, grown.lastHash,
              nativeRender(render, work, script, options).rgbaHash);
  if (options.mark || grown.first.done) return;
  expectEqual(`drawing ${label(script, options)} after ${grown.first.moves} moves`, grown.firstHash,
              nativeRender(render, work, script, { limit: grown.first.moves }).rgbaHash);
}

function recordLine(record) {
  const place = record.line > 0 ? `${record.line}:${record.column}:` : '';
  return `script.txt:${place} ${record.severity}: ${record.message}` +
         (record.name ? ` [${record.name}]` : '');
}

// In each language, check and explain give exactly the bytes --check and
// --explain print, and their records exactly the characters.
async function checkLearner(page, { script, limit }) {
  const options = limit === undefined ? {} : { limit };
  const what = label(script, options);
  const actual = await inPage(page, 'learn', script, options);
  expectEqual(`check ${what} is English without a language`, actual.english, true);
  for (const language of ['en', 'cs']) {
    const said = actual[language];
    const native = (mode, encoding) => nativeLearnerLines(render, work, script, mode, limit, { language, encoding });
    expectEqual(`check ${what} ${language}`, said.check, native('--check'));
    expectEqual(`explain ${what} ${language}`, said.explain, native('--explain'));
    expectEqual(`checkRecords ${what} ${language}`, said.checkRecords.map(recordLine), native('--check', 'utf8'));
    expectEqual(`checkRecords ${what} ${language} name their messages`,
                said.checkRecords.every((record) => typeof record.id === 'string' && record.id.length > 0), true);
    const placed = said.explainRecords.filter((record) => record.line > 0);
    expectEqual(`explainRecords ${what} ${language}`,
                said.explainRecords.map((r) => (r.line ? `script.txt:${r.line}:${r.column}: ${r.text}` : `script.txt: ${r.text}`)),
                native('--explain', 'utf8'));
    const moves = placed.map((record) => record.moves);
    expectEqual(`explainRecords moves ${what} end at the trace's moves`,
                moves.length ? moves[moves.length - 1] : 0, actual.yields);
    expectEqual(`explainRecords moves ${what} grow by one at most`,
                moves.every((m, i) => m - (i ? moves[i - 1] : 0) <= 1 && m >= (i ? moves[i - 1] : 0)), true);
  }
}

async function checkErrors(page) {
  const thrown = await page.evaluate(() => {
    const message = (call) => {
      try { call(); return null; } catch (error) { return error instanceof Error ? error.message : 'not an Error'; }
    };
    return [message(() => zelva.render('f(1)\u0100')), message(() => zelva.render(42)),
            message(() => zelva.trace('f(1)', { limit: 2 ** 31 })), message(() => zelva.check('', { limit: 1.5 })),
            message(() => zelva.checkRecords('', { language: 'xx' }))];
  });
  expectEqual('errors are one-line Error messages',
              thrown.map((m) => typeof m === 'string' && m.length > 0 && !m.includes('\n')), [true, true, true, true, true]);
}

// The learners' core has no comparison or grading and says so when asked;
// the class view's core has them and draws as the learners' does.
async function checkGradingCores(learners, classView) {
  const asked = await learners.evaluate(async () => {
    const message = async (call) => {
      try { await call(); return null; } catch (error) { return error instanceof Error ? error.message : 'not an Error'; }
    };
    return { canGrade: zelva.canGrade, failures: [await message(() => zelva.compare('f(1)', 'f(2)')),
      await message(() => zelva.grade([{ name: 'a.txt', bytes: 'f(1)' }])),
      await message(() => zelva.gradeInBackground([], {}).done)] };
  });
  expectEqual('the learners\' core: no grading, and each grading call says where it is', {
    canGrade: asked.canGrade, failures: asked.failures.map((m) => /^zelva\.\w+ is not in this core .*zelva-class\.js/.test(m)),
  }, { canGrade: false, failures: [true, true, true] });
  expectEqual('the class view\'s core can grade', await classView.evaluate(() => zelva.canGrade), true);
  await checkDrawing(classView, drawCases[0]);
}

async function runAll(page) {
  for (const drawCase of drawCases) await checkDrawing(page, drawCase);
  const growCases = drawCases.filter((c, i) => i % 3 === 0 || c.options.limit !== undefined);
  for (const [i, growCase] of growCases.entries()) await checkGrowing(page, growCase, [1, 7, 250][i % 3]);
  for (const learnerCase of learnerCases) await checkLearner(page, learnerCase);
  await checkErrors(page);
}

const browser = await launchBrowser(puppeteer);
const folder = pageFolder(siteDir);
const { server, origin } = await serveFolder(folder);
try {
  const fromFile = await openPage(browser, pathToFileURL(path.join(folder, 'api-test.html')).href);
  await runAll(fromFile.page);
  const fromServer = await openPage(browser, `${origin}/api-test.html`);
  await checkDrawing(fromServer.page, drawCases[0]);
  await checkLearner(fromServer.page, learnerCases[0]);
  const classView = await openPage(browser, pathToFileURL(path.join(folder, 'class-api-test.html')).href);
  await checkGradingCores(fromFile.page, classView.page);
  for (const [where, opened] of [['file://', fromFile], ['127.0.0.1', fromServer]]) {
    expectEqual(`zelva.js requested from ${where}`, opened.requests.some((url) => url.endsWith('/zelva.js')), true);
  }
  expectLocalAndQuiet(expectEqual, origin, fromFile, fromServer);
} finally {
  await closeBrowser(browser, { server, folders: [folder, work] });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`${drawCases.length} drawings, ${learnerCases.length} scripts checked and explained: ` +
            `${failures.length} failure(s)`);
process.exit(failures.length === 0 ? 0 : 1);
