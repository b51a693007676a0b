// How long the class view's grading takes in headless Chromium: a class of
// COUNT scripts of MOVES forward moves each, graded against a model script
// by zelva.gradeInBackground in WORKERS workers (the machine's cores unless
// given), from the call to the table. Prints the seconds and the page's
// peak JavaScript heap.
// Usage: node class_grading.mjs SITE_DIR SOURCE_DIR COUNT MOVES [WORKERS]
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, openPage, pageFolder, puppeteerOrSkip } from '../../tests/web/api_browser.mjs';

const [siteDir, sourceDir] = process.argv.slice(2, 4).map((arg) => path.resolve(arg));
const [count, moves, workers] = process.argv.slice(4).map(Number);
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);
const browser = await launchBrowser(puppeteer);
const folder = pageFolder(siteDir);
try {
  const { page } = await openPage(browser, pathToFileURL(path.join(folder, 'class-api-test.html')).href);
  const answer = await page.evaluate(async (count, moves, workers) => {
    const z = await globalThis.zelva.ready;
    const text = (turn) => new TextEncoder().encode(`p(1)${`f(3)r(${turn})`.repeat(moves)}`);
    const files = Array.from({ length: count }, (_, i) => ({ name: `learner-${i}.txt`, bytes: text(89 + (i % 3)) }));
    const started = performance.now();
    const { rows } = await z.gradeInBackground(files, { model: { name: 'model.txt', bytes: text(90) } },
                                               { workers: workers || undefined, timeout: 60 }).done;
    return { seconds: (performance.now() - started) / 1000, rows: rows.length,
             heap: performance.memory ? performance.memory.usedJSHeapSize : null };
  }, count, moves, workers || 0);
  console.log(`${answer.rows} scripts of ${moves} moves, ${workers || 'all'} workers: ${answer.seconds.toFixed(2)} s, ` +
              `page heap ${answer.heap === null ? '?' : (answer.heap / 1e6).toFixed(1)} MB`);
} finally {
  await browser.close();
  fs.rmSync(folder, { recursive: true, force: true });
}
