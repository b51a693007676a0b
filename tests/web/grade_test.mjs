// zelva.grade in headless Chromium against zelva-render --batch: for a class
// of scripts graded with and without a model, in English and in Czech, the
// page's rows are the batch's summary.csv rows and its csv is the batch's
// summary.csv byte for byte but for the seconds; a model that cannot be
// drawn is refused with the batch's reason. Exit status 77 (skipped)
// without Chromium, puppeteer-core or the web build.
// Usage: node grade_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { closeBrowser, expectations, launchBrowser, openPage, pageFolder, puppeteerOrSkip } from './api_browser.mjs';
import { expectSameTable, languageEnvironments, nativeBatch as batch } from './class_batch.mjs';

const classOf = (options) => (options.class === 'houses' ? houses : learners);
const nativeBatch = (options, env) => batch(render, work, classOf(options), options, env);

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-grade-test-'));
const { failures, expectEqual } = expectations();

const square = 'p(2)c(200,0,0)f(100)r(90)f(100)r(90)f(100)r(90)f(100)';
// A class: names as a folder holds them (bytes), the scripts' bytes.
const latin = (text) => Buffer.from(text, 'latin1');
const utf8 = (text) => Buffer.from(text, 'utf8');
const learners = [
  [utf8('alena.txt'), utf8(square)],
  [utf8('bořek.txt'), utf8('p(2)c(200,0,0)f(100)r(90)f(101)r(90)f(100)r(90)f(100)')],
  [utf8('cyril.txt'), utf8('p(2)c(200,0,0)f(100)r(90)f(100)')],
  [utf8('=dana.txt'), utf8('p(2)c(0,0,200)f(100)r(90)f(100)r(90)f(100)r(90)f(100)')],
  [utf8('empty.txt'), utf8('')],
  [latin('\xe9mil.txt'), utf8('f(100)r(90)f(100)r(90)f(100)r(90)f(100)')],
  [utf8('eva, \u202eleft.txt'), utf8('p(2)\nc(200,0,0)\nfd(100)\nf(100)r(90)r(90)')],
  [utf8('binary.txt'), Buffer.from([0, 1, 2, 255, 254, 0, 102, 40, 49, 41])],
];
// The model as a script, or as the picture zelva-render draws of it.
const optionSets = [
  { compare: 'model.txt' },
  { compare: 'model.txt', passAt: 90, mark: true },
  { compare: 'model.txt', limit: 3 },
  { compare: 'model.bmp' },
  { compare: 'model.png', passAt: 99 },
  { compare: null },
  { compare: 'house.txt', align: true, passAt: 95, class: 'houses' },
  { compare: 'house.txt', passAt: 95, class: 'houses' },
];
// A house with its chimney on the right: the same moved 50 pixels to the
// side, and mirrored (the chimney on the left).
const house = 'p(2)f(100)r(90)f(100)r(90)f(100)r(90)f(100)r(30)f(100)r(120)f(40)l(120)f(30)';
const houses = [
  [utf8('house.txt'), utf8(house)],
  [utf8('moved.txt'), utf8(`p(0)r(90)f(50)l(90)${house}`)],
  [utf8('mirrored.txt'), utf8(house.replace(/r\(/g, 'x(').replace(/l\(/g, 'r(').replace(/x\(/g, 'l('))],
];
const languages = languageEnvironments;

async function inPage(page, options, language) {
  const model = options.compare ? Array.from(fs.readFileSync(path.join(work, options.compare))) : null;
  return page.evaluate(async (files, opts, language, model) => {
    const z = globalThis.zelva;
    const class_ = files.map(([name, bytes]) => ({ name: Uint8Array.from(name), bytes: Uint8Array.from(bytes) }));
    const gradeOptions = { ...opts, language,
                           model: model ? { name: opts.compare, bytes: Uint8Array.from(model) } : null };
    delete gradeOptions.compare;
    delete gradeOptions.class;
    try {
      const { rows, csv } = await z.grade(class_, gradeOptions);
      return { rows, csv: Array.from(csv) };
    } catch (failure) {
      return { failed: String(failure.message) };
    }
  }, classOf(options).map(([name, bytes]) => [Array.from(name), Array.from(bytes)]), options, language, model);
}

function csvCells(line, separator) {
  return line.split(separator);
}

fs.writeFileSync(path.join(work, 'model.txt'), square);
fs.writeFileSync(path.join(work, 'house.txt'), house);
for (const picture of ['model.bmp', 'model.png']) {
  const run = spawnSync(render, [path.join(work, 'model.txt'), path.join(work, picture)], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`cannot draw the model: ${run.stderr}`);
}

const browser = await launchBrowser(puppeteer);
const folder = pageFolder(siteDir);
try {
  const { page, errors } = await openPage(browser, pathToFileURL(path.join(folder, 'class-api-test.html')).href);
  for (const options of optionSets) {
    for (const [language, env] of Object.entries(languages)) {
      const what = `${language} ${JSON.stringify(options)}`;
      const separator = language === 'cs' ? ';' : ',';
      const native = nativeBatch(options, env);
      const found = await inPage(page, options, language);
      if (native.failed || found.failed) {
        expectEqual(`graded ${what}`, found.failed, native.failed);
        continue;
      }
      const csv = Buffer.from(found.csv);
      expectSameTable(expectEqual, what, csv, native.csv, separator);
      // The rows are the table's, cell for cell.
      const [header, ...lines] = csv.toString('utf8').replace(/^\uFEFF/, '').split('\r\n').filter((l) => l);
      const names = csvCells(header, separator);
      expectEqual(`rows ${what}`, found.rows.length, lines.length);
      const status = found.rows.map((row) => row.status);
      expectEqual(`statuses ${what}`, status.length, classOf(options).length);
      if (options.compare) {
        expectEqual(`result column ${what}`, found.rows.map((row) => row.result),
                    found.rows.map((row) => (row.passed ? (language === 'cs' ? 'prošel' : 'pass')
                                                         : (language === 'cs' ? 'neprošel' : 'fail'))));
      }
      expectEqual(`columns ${what}`, Object.keys(found.rows[0]), [...names, 'passed', 'differenceLine']);
      if (options.class === 'houses') {
        // Moved onto the model the moved house passes; the mirrored one
        // never does, and without --align neither does the moved one.
        const passed = Object.fromEntries(found.rows.map((row) => [row.script, row.passed]));
        expectEqual(`houses ${what}`, passed, { 'house.txt': true, 'mirrored.txt': false, 'moved.txt': Boolean(options.align) });
        if (options.align) expectEqual(`the move ${what}`, [found.rows[2].aligned_dx !== '0' || found.rows[2].aligned_dy !== '0'], [true]);
      }
    }
  }
  // Models that cannot be used: the batch's reason, and no grading.
  const square = (height) => Buffer.concat([fs.readFileSync(path.join(work, 'model.bmp')).subarray(0, height)]);
  fs.writeFileSync(path.join(work, 'cut.bmp'), square(60));
  fs.copyFileSync(path.join(sourceDir, 'docs', 'web', 'page-desktop.png'), path.join(work, 'wide.png'));
  for (const model of ['cut.bmp', 'wide.png']) {
    const native = nativeBatch({ compare: model }, languages.en);
    const found = await inPage(page, { compare: model }, 'en');
    expectEqual(`the model ${model} is refused as the batch refuses it`, found.failed, native.failed);
  }
  expectEqual('page errors', errors, []);
} finally {
  await closeBrowser(browser, { folders: [folder, work] });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`a class of ${learners.length} graded ${optionSets.length} ways in ${Object.keys(languages).length} languages: ${failures.length} failure(s)`);
process.exit(failures.length === 0 ? 0 : 1);
