// The class view in headless Chromium against zelva-render --batch: a class
// opened as files, as a .zip and by a drop, graded in the page's workers
// against a model, gives the batch's summary.csv (but for the seconds) and
// a card per learner, weakest match first, in English and in Czech; the
// print view has one card per learner and none of the page's controls; stop
// stops a class under way; axe-core finds nothing with the cards shown and
// Tab reaches every control a teacher needs; a card's link opens the learner's script in the
// learners' page at the line where it parts from the model. Exit status 77 (skipped) without Chromium,
// puppeteer-core or the web build.
// Usage: node class_view_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { expectations, launchBrowser, openPage, pageFolder, puppeteerOrSkip } from './api_browser.mjs';
import { expectSameTable, languageEnvironments, nativeBatch } from './class_batch.mjs';

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);
const { zipSync } = createRequire(path.join(sourceDir, 'web', 'package.json'))('fflate');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-class-view-test-'));
const { failures, expectEqual } = expectations();

const square = 'p(2)c(200,0,0)f(100)r(90)f(100)r(90)f(100)r(90)f(100)';
const learners = [
  ['alena.txt', square],
  ['bořek.txt', 'p(2)c(200,0,0)f(100)r(90)f(101)r(90)f(100)r(90)f(100)'],
  ['cyril.txt', 'p(2)c(200,0,0)f(100)r(90)f(100)'],
  ['empty.txt', ''],
  ['eva.txt', 'p(2)\nc(200,0,0)\nfd(100)\nf(100)r(90)r(90)'],
].map(([name, text]) => [Buffer.from(name), Buffer.from(text)]);
fs.writeFileSync(path.join(work, 'model.txt'), square);
const files = path.join(work, 'files');
fs.mkdirSync(files);
const paths = learners.map(([name, bytes]) => {
  const file = path.join(files, name.toString());
  fs.writeFileSync(file, bytes);
  return file;
});
const zipFile = path.join(work, 'class.zip');
fs.writeFileSync(zipFile, zipSync(Object.fromEntries(learners.map(([name, bytes]) => [`class/${name}`, bytes]))));

// Picks the class the given way, the model and the options, grades, and
// answers what the page shows once it has graded.
async function gradeInPage(page, how, passAt) {
  if (how === 'files') await (await page.$('#open-files')).uploadFile(...paths);
  else if (how === 'zip') await (await page.$('#open-files')).uploadFile(zipFile);
  else {
    await page.evaluate(async (class_) => {
      const drop = new DataTransfer();
      for (const [name, bytes] of class_) drop.items.add(new File([Uint8Array.from(bytes)], name));
      document.getElementById('drop-zone').dispatchEvent(new DragEvent('drop', { dataTransfer: drop, bubbles: true }));
    }, learners.map(([name, bytes]) => [name.toString(), Array.from(bytes)]));
  }
  await page.waitForFunction((count) => globalThis.zelvaClass.state.scripts.length === count, {}, learners.length);
  await (await page.$('#model')).uploadFile(path.join(work, 'model.txt'));
  await page.$eval('#pass-at', (input, value) => { input.value = value; }, String(passAt));
  await page.evaluate(() => { globalThis.zelvaClass.state.graded = null; });
  await page.click('#grade');
  await page.waitForFunction(() => globalThis.zelvaClass.state.graded !== null);
  return page.evaluate(() => ({
    csv: Array.from(globalThis.zelvaClass.state.graded.csv),
    cards: Array.from(document.querySelectorAll('#cards .card'), (card) => card.dataset.name),
  }));
}

// Which of the controls a teacher needs Tab reaches (Stop is
// enabled only while grading).
async function tabbedTo(page) {
  await page.evaluate(() => document.activeElement?.blur());
  const wanted = ['open-folder', 'open-files', 'model', 'grade', 'show', 'sort', 'find'];
  const seen = [];
  for (let i = 0; i < 60; i += 1) {
    await page.keyboard.press('Tab');
    const at = await page.evaluate(() => (document.activeElement?.closest('.card') ? 'a card' : document.activeElement?.id ?? ''));
    if ((wanted.includes(at) || at === 'a card') && !seen.includes(at)) seen.push(at);
  }
  return seen;
}

// What axe-core finds against the view's accessibility (WCAG 2.1 A and AA).
async function axeFindings(page) {
  await page.evaluate(fs.readFileSync(createRequire(path.join(sourceDir, 'web', 'package.json')).resolve('axe-core/axe.min.js'), 'utf8'));
  return page.evaluate(async () => (await window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] }))
    .violations.map((found) => `${found.id}: ${found.nodes.map((node) => node.target.join(' ')).join(', ')}`));
}

// Each card's link names the line its words do (none for a match), and the
// learners' page opens the script there, its command marked.
async function expectLinksAtDifference(page, language) {
  await page.waitForFunction(() => Array.from(document.querySelectorAll('#cards .card a')).every((a) => a.href.includes('#')));
  const links = await page.evaluate(() => Array.from(document.querySelectorAll('#cards .card'), (card) => ({
    name: card.dataset.name, href: card.querySelector('a')?.href ?? '',
    words: card.querySelector('.difference')?.textContent ?? '',
  })));
  for (const { name, href, words } of links) {
    const line = /&line=(\d+)$/.exec(href)?.[1] ?? null;
    const named = new RegExp(language === 'cs' ? 'řádek (\\d+)' : 'line (\\d+)').exec(words)?.[1] ?? null;
    expectEqual(`${name}'s link names the line of its difference ${language}`, line, named);
  }
  const eva = links.find((link) => link.name === 'eva.txt');
  const line = Number(/&line=(\d+)$/.exec(eva.href)?.[1]);
  expectEqual(`eva's script parts from the model at a line ${language}`, line > 0, true);
  const { page: learners, errors } = await openPage(browser, eva.href);
  await learners.waitForSelector('.cm-explained');
  const shown = await learners.evaluate(() => {
    const mark = document.querySelector('.cm-explained');
    const lines = Array.from(document.querySelectorAll('.cm-line'));
    return { line: lines.findIndex((l) => l.contains(mark)) + 1, text: mark.textContent };
  });
  const evaLine = evaCommandAt(line);
  expectEqual(`the learners' page shows eva's line ${line} ${language}`, shown, { line, text: evaLine });
  expectEqual(`learners' page errors ${language}`, errors, []);
  await learners.close();
}

// The first command on eva's line (from 1).
function evaCommandAt(line) {
  const text = learners.find(([name]) => name.toString() === 'eva.txt')[1].toString().split('\n')[line - 1];
  return text.slice(0, text.indexOf(')') + 1);
}

const browser = await launchBrowser(puppeteer);
const folder = pageFolder(siteDir);
try {
  for (const language of ['en', 'cs']) {
    const { page, errors } = await openPage(browser, pathToFileURL(path.join(folder, 'class.html')).href);
    await page.evaluate((wanted) => {
      if (document.documentElement.lang !== wanted) document.getElementById('language').click();
    }, language);
    const separator = language === 'cs' ? ';' : ',';
    const native = nativeBatch(render, work, learners, { compare: 'model.txt', passAt: 90 }, languageEnvironments[language]);
    for (const how of ['files', 'zip', 'drop']) {
      const what = `${language} ${how}`;
      const shown = await gradeInPage(page, how, 90);
      expectSameTable(expectEqual, what, Buffer.from(shown.csv), native.csv, separator);
      // The weakest first: the empty script draws nothing of the model.
      expectEqual(`cards ${what}`, shown.cards.length, learners.length);
      expectEqual(`weakest first ${what}`, shown.cards[0], 'empty.txt');
      if (how === 'files') {
        const zipped = await page.evaluate(async () => Array.from(await globalThis.zelvaClass.picturesZip()));
        const { unzipSync } = createRequire(path.join(sourceDir, 'web', 'package.json'))('fflate');
        expectEqual(`all pictures ${what}`, Object.keys(unzipSync(Uint8Array.from(zipped))).sort(),
                    learners.flatMap(([name]) => [`${name.toString().replace(/\.txt$/, '')}.png`,
                                                  `diffs/${name.toString().replace(/\.txt$/, '')}.png`]).sort());
      }
    }
    await expectLinksAtDifference(page, language);
    expectEqual(`axe-core with the cards shown ${language}`, await axeFindings(page), []);
    expectEqual(`reached by Tab ${language}`, (await tabbedTo(page)).sort(), ['a card', 'find', 'grade', 'model', 'open-files', 'open-folder', 'show', 'sort']);
    await page.type('#title', 'Domeček');
    expectEqual(`the assignment's title ${language}`, await page.$eval('#sheet-heading', (h) => h.textContent.startsWith('Domeček: ')), true);
    expectEqual(`the date ${language}`, await page.$eval('#sheet-date', (p) => /\d/.test(p.textContent)), true);
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => ({
      cards: document.querySelectorAll('#cards .card').length,
      controls: Array.from(document.querySelectorAll('button, input, select'))
        .filter((control) => control.offsetParent !== null).length,
    }));
    expectEqual(`print view ${language}`, printed, { cards: learners.length, controls: 0 });
    await page.emulateMediaType('screen');
    // Stop: a class far larger than a moment's work, stopped at its first row.
    await page.evaluate((many) => {
      const big = 'f(1)r(1)'.repeat(20000);
      globalThis.zelvaClass.state.scripts = Array.from({ length: many }, (_, i) => ({ name: `s${i}.txt`, bytes: new TextEncoder().encode(big) }));
    }, 400);
    await page.click('#grade');
    await page.waitForFunction(() => Number(document.getElementById('progress').value) > 0);
    await page.click('#stop');
    await page.waitForFunction(() => document.getElementById('grade').disabled === false);
    const after = await page.evaluate(() => ({ progress: Number(document.getElementById('progress').value),
                                             text: document.getElementById('progress-text').textContent }));
    expectEqual(`stop stops ${language}`, after.progress < 400, true);
    expectEqual(`stop says so ${language}`, after.text, language === 'cs' ? 'Zastaveno.' : 'Stopped.');
    expectEqual(`page errors ${language}`, errors, []);
    await page.close();
  }
} finally {
  await browser.close();
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`a class of ${learners.length} in the class view three ways in two languages: ${failures.length} failure(s)`);
process.exit(failures.length === 0 ? 0 : 1);
