// zelva.compare in headless Chromium against zelva-render --batch --compare:
// for learner scripts against a model script, the counts and shares of ink
// match the batch's summary.csv, the first differing drawing call is the
// batch's, and the diff picture is the batch's diffs/NAME.png pixel for
// pixel. Exit status 77 (skipped) without Chromium, puppeteer-core or the
// web build.
// Usage: node compare_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { closeBrowser, expectations, launchBrowser, openPage, pageFolder, puppeteerOrSkip } from './api_browser.mjs';
import { renderArguments } from './api_native.mjs';

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-compare-test-'));
const { failures, expectEqual } = expectations();

const model = 'p(2)c(200,0,0)f(100)r(90)f(100)r(90)f(100)r(90)f(100)';
// What learners hand in: the model itself, a side drawn one pixel off, a
// missing side, an extra line, another colour, nothing at all.
const learners = {
  same: model,
  'one-off': 'p(2)c(200,0,0)f(100)r(90)f(101)r(90)f(100)r(90)f(100)',
  shorter: 'p(2)c(200,0,0)f(100)r(90)f(100)r(90)f(100)',
  longer: `${model}r(45)f(80)`,
  colour: 'p(2)c(0,0,200)f(100)r(90)f(100)r(90)f(100)r(90)f(100)',
  empty: '',
};
const optionSets = [{}, { mark: true }, { limit: 2, mark: true }];

// "12.5": the batch's percent, rounded down to a tenth, no trailing zeros.
function percentText(percent) {
  return String(Math.floor(percent * 10 + 1e-9) / 10);
}

// The fields of summary.csv's lines: commas between, quotes around a field
// that holds one, a quote in it doubled.
function csvRows(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') field += text[++i];
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; }
    else if (c === '\r' && text[i + 1] === '\n') { row.push(field); rows.push(row); row = []; field = ''; ++i; }
    else field += c;
  }
  return rows;
}

const english = { ...process.env, LC_ALL: 'C', LANGUAGE: '', LANG: 'C' };
const czech = { ...process.env, LC_ALL: 'C.UTF-8', LANGUAGE: 'cs', LANG: 'C.UTF-8' };

// The batch's summary rows by script and its diff pictures, for one set of
// options; the columns are named as in English, whatever the language.
function nativeBatch(options, env) {
  const inDir = path.join(work, 'in');
  const outDir = path.join(work, 'out');
  fs.rmSync(inDir, { recursive: true, force: true });
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(inDir);
  for (const [name, text] of Object.entries(learners)) fs.writeFileSync(path.join(inDir, `${name}.txt`), text);
  const modelFile = path.join(work, 'model.txt');
  fs.writeFileSync(modelFile, model);
  const run = spawnSync(render, ['--batch', inDir, outDir, '--compare', modelFile, ...renderArguments(options)],
                        { encoding: 'latin1', env });
  if (run.status !== 0 && run.status !== 1) throw new Error(`the batch failed: ${run.stderr}`);
  const [, ...rows] = csvRows(fs.readFileSync(path.join(outDir, 'summary.csv'), 'utf8').replace(/^\uFEFF/, ''));
  const header = ['script', 'status', 'commands', 'forward_moves', 'seconds', 'message', 'check_warnings',
                  'first_warning_line', 'first_warning_column', 'first_warning', 'differing_pixels',
                  'model_ink_matched_percent', 'picture_ink_matched_percent', 'match_percent', 'result',
                  'first_differing_call', 'model_call', 'script_call', 'first_difference'];
  const byName = {};
  for (const row of rows) {
    const fields = Object.fromEntries(header.map((name, i) => [name, row[i]]));
    byName[fields.script.replace(/\.txt$/, '')] = fields;
  }
  const diffs = Object.fromEntries(Object.keys(learners).map((name) =>
    [name, Array.from(fs.readFileSync(path.join(outDir, 'diffs', `${name}.png`)))]));
  return { byName, diffs };
}

async function inPage(page, options, diffs) {
  return page.evaluate(async (scripts, modelText, opts, pngs) => {
    const z = globalThis.zelva;
    const hash = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)))
      .map((b) => b.toString(16).padStart(2, '0')).join('');
    const decoded = async (png) => {
      const bitmap = await createImageBitmap(new Blob([Uint8Array.from(png)], { type: 'image/png' }),
                                             { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const answers = {};
    for (const [name, text] of Object.entries(scripts)) {
      const found = z.compare(text, modelText, opts);
      const inCzech = z.compare(text, modelText, { ...opts, language: 'cs' }).firstDifference;
      answers[name] = { ...found, czech: inCzech ? inCzech.text : '', diff: await hash(found.diff.rgba),
                        nativeDiff: await hash(await decoded(pngs[name])) };
    }
    return answers;
  }, learners, model, options, diffs);
}

const browser = await launchBrowser(puppeteer);
const folder = pageFolder(siteDir);
try {
  const { page, errors } = await openPage(browser, pathToFileURL(path.join(folder, 'class-api-test.html')).href);
  for (const options of optionSets) {
    const native = nativeBatch(options, english);
    const nativeCzech = nativeBatch(options, czech);
    const answers = await inPage(page, options, native.diffs);
    for (const name of Object.keys(learners)) {
      const what = `${name} ${JSON.stringify(options)}`;
      const row = native.byName[name];
      const found = answers[name];
      expectEqual(`differing pixels ${what}`, String(found.differingPixels), row.differing_pixels);
      expectEqual(`model ink matched ${what}`, percentText(found.modelInkMatchedPercent), row.model_ink_matched_percent);
      expectEqual(`script ink matched ${what}`, percentText(found.scriptInkMatchedPercent), row.picture_ink_matched_percent);
      expectEqual(`match ${what}`, percentText(found.matchPercent), row.match_percent);
      const difference = found.firstDifference;
      expectEqual(`first differing call ${what}`, difference ? String(difference.call) : '', row.first_differing_call);
      expectEqual(`model call ${what}`, difference ? difference.model : '', row.model_call);
      expectEqual(`script call ${what}`, difference ? difference.script : '', row.script_call);
      // The batch looks for the line only for a script that fails.
      const passed = row.result === 'pass';
      const lineless = (text, line) => (passed ? text.replace(line, '') : text);
      expectEqual(`difference in words ${what}`,
                  difference ? lineless(difference.text, /, line \d+ of the script/) : '', row.first_difference);
      expectEqual(`difference in Czech ${what}`, lineless(found.czech, /, řádek \d+ skriptu/),
                  nativeCzech.byName[name].first_difference);
      expectEqual(`diff picture ${what}`, found.diff, found.nativeDiff);
    }
    expectEqual(`the model matches itself ${JSON.stringify(options)}`,
                [answers.same.matchPercent, answers.same.firstDifference], [100, null]);
  }
  expectEqual('page errors', errors, []);
} finally {
  await closeBrowser(browser, { folders: [folder, work] });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`${Object.keys(learners).length} scripts compared ${optionSets.length} ways: ${failures.length} failure(s)`);
process.exit(failures.length === 0 ? 0 : 1);
