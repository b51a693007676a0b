// The picture in words on the page, in headless Chromium against
// zelva-render --describe: the gallery's square is described as a square in
// English and in Czech with the command line's own words, as the picture's
// long description and in its panel; each step's description ends with what
// its move drew; clearing says the picture is empty; and
// zelva.describe (on text and on a file) gives --describe's sentences for
// every example.
// Usage: node description_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { expectations, launchBrowser, puppeteerOrSkip } from './api_browser.mjs';
import { openLearnerPage } from './learner_page.mjs';

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);
const { failures, expectEqual } = expectations({ verbose: true });
const examples = path.join(sourceDir, 'examples');
const square = path.join(examples, '01-square.txt');

function described(language, script, ...options) {
  const env = { ...process.env, LC_ALL: 'C.UTF-8', LANGUAGE: language === 'cs' ? 'cs' : '' };
  return execFileSync(render, ['--describe', ...options, script], { env, encoding: 'utf8' })
    .split('\n').filter(Boolean);
}

// Waits for the next description after `action`, then reads what the
// picture names as its long description.
async function describedAfter(page, action) {
  const before = await page.evaluate(() => Number(document.body.dataset.descriptions ?? 0));
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.descriptions ?? 0) > n,
    { timeout: 20000 }, before);
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const long = document.getElementById(canvas.getAttribute('aria-describedby'));
    return { long: long?.textContent ?? null };
  });
}

async function testPage(browser) {
  const page = await openLearnerPage(browser, siteDir, failures);

  let shown = await describedAfter(page, () => page.select('#example', '01-square'));
  expectEqual('the square, in English, is the long description', shown.long,
    described('en', square).join(' '));
  expectEqual('it is a square', shown.long.includes('The lines form 1 square with sides 200 long.'), true);

  for (let move = 1; move <= 3; move += 1) shown = await describedAfter(page, () => page.click('#next-move'));
  const third = described('en', square, '--limit', '3', '--mark');
  expectEqual('step 3: the long description', shown.long, third.join(' '));
  expectEqual('step 3 tells its move', third.includes('Move 3: a line 200 long down, to 550, 350.'), true);

  shown = await describedAfter(page, () => page.click('#language'));
  expectEqual('in Czech, the description of step 3', shown.long,
    described('cs', square, '--limit', '3', '--mark').join(' '));
  shown = await describedAfter(page, () => page.click('#next-move'));
  const fourth = described('cs', square, '--limit', '4', '--mark');
  expectEqual('step 4 in Czech', shown.long, fourth.join(' '));
  expectEqual('step 4 tells its move in Czech', fourth.includes('Tah 4: čára dlouhá 200 doleva, do 350, 350.'), true);
  expectEqual('step 4 in Czech is a square', shown.long.includes('Čáry tvoří 1 čtverec se stranou 200.'), true);
  expectEqual('the panel is titled in Czech',
    await page.$eval('#description-heading', (heading) => heading.textContent), 'Co je na obrázku');

  shown = await describedAfter(page, () => page.click('#clear'));
  expectEqual('cleared', shown.long, 'Obrázek je prázdný: byl vymazán.');

  // The interface on every example, as text and as a file read in a worker.
  const scripts = fs.readdirSync(examples).filter((name) => name.endsWith('.txt')).sort();
  for (const name of scripts) {
    const text = fs.readFileSync(path.join(examples, name)).toString('latin1');
    const answer = await page.evaluate((script) => window.zelva.describe(script), text);
    expectEqual(`zelva.describe ${name}`, answer.sentences, described('en', path.join(examples, name)));
  }
  const text = fs.readFileSync(square).toString('latin1');
  const fromFile = await page.evaluate(async (script) => {
    const file = await window.zelva.openFile(new Blob([Uint8Array.from(script, (c) => c.charCodeAt(0))]));
    const answer = await file.describe({ limit: 2, mark: true });
    file.close();
    return answer;
  }, text);
  expectEqual('a file described in its worker', fromFile.sentences, described('en', square, '--limit', '2', '--mark'));
  expectEqual('its last move', fromFile.move, 'Move 2: a line 200 long to the right, to 550, 150.');
  await page.close();
}

const browser = await launchBrowser(puppeteer);
try {
  await testPage(browser);
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(failures.join('\n'));
  process.exit(1);
}
console.log('description on the page: all checks passed');
