// The page's description and SVG budgets, measured in headless Chromium on
// this machine: zelva.describe on a script of 10,000 forward moves (a star's
// turns across the picture) and on the gallery's largest drawing, and
// zelva.svg (what "Save SVG" saves) on 100,000 such moves, in the page: the
// first call (which compiles the core's functions it uses) and the median of
// the calls after it.
// A benchmark, not a test: it prints figures and judges nothing.
// Usage: node bench/web/description_budget.mjs SITE_DIR [MOVES] [SVG_MOVES]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launchBrowser, loadPuppeteer } from '../../tests/web/api_browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2]);
const moves = Number(process.argv[3] || 10000);
const svgMoves = Number(process.argv[4] || 100000);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

const starScript = 'p(1)c(20,90,200)' + 'f(200)r(121)'.repeat(moves);
const galaxy = fs.readFileSync(path.join(here, '..', '..', 'examples', '17-dragon-galaxy.txt')).toString('latin1');

const puppeteer = loadPuppeteer(path.join(here, '..', '..', 'web'));
const browser = await launchBrowser(puppeteer);
try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.join(siteDir, 'index.html')).href, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  for (const [name, script] of [[`${moves} moves (f(200)r(121))`, starScript], ['17-dragon-galaxy (131,073 moves)', galaxy]]) {
    const times = await page.evaluate((text) => {
      const all = [];
      for (let i = 0; i < 11; ++i) {
        const start = performance.now();
        globalThis.zelva.describe(text);
        all.push(performance.now() - start);
      }
      return all;
    }, script);
    console.log(`zelva.describe ${name}: first ${ms(times[0])}, then median of 10 ${ms(median(times.slice(1)))}`);
  }
  const svg = await page.evaluate((text) => {
    const all = [];
    let bytes = 0;
    for (let i = 0; i < 6; ++i) {
      const start = performance.now();
      bytes = globalThis.zelva.svg(text).length;
      all.push(performance.now() - start);
    }
    return { all, bytes };
  }, 'p(1)c(20,90,200)' + 'f(200)r(121)'.repeat(svgMoves));
  console.log(`zelva.svg ${svgMoves} moves (${svg.bytes} bytes): first ${ms(svg.all[0])}, ` +
              `then median of 5 ${ms(median(svg.all.slice(1)))}`);
} finally {
  await browser.close();
}
