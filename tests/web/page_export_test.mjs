// The page's "Save SVG" and "Save animated GIF" in headless Chromium against
// zelva-render, as a learner saves them: the files the browser downloads
// hold the SVG zelva-render writes for the same script, move box and mark,
// byte for byte, and a GIF whose frames (decoded by the browser) and their
// durations are those of zelva-render's GIF with the same mark and frame
// pace; a frame pace that is no number is refused in words; the menu speaks
// Czech. Exit status 77 (skipped) without Chromium, puppeteer-core or the
// web build.
// Usage: node page_export_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { expectations, launchBrowser, puppeteerOrSkip } from './api_browser.mjs';
import { openLearnerPage } from './learner_page.mjs';

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);
const { failures, expectEqual } = expectations({ verbose: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-page-export-'));
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads);

function native(script, args, suffix) {
  const out = path.join(work, `native.${suffix}`);
  const run = spawnSync(render, [...args, script, out], { encoding: 'latin1' });
  if (run.status !== 0) throw new Error(`zelva-render failed: ${run.stderr}`);
  return fs.readFileSync(out);
}

// Saves with the page's button and answers the file the browser downloaded.
async function saved(page, button, name) {
  const file = path.join(downloads, name);
  fs.rmSync(file, { force: true });
  const before = await page.evaluate(() => Number(document.body.dataset.exports ?? 0));
  await page.click(button);
  await page.waitForFunction((n) => Number(document.body.dataset.exports ?? 0) > n, { timeout: 60000 }, before);
  for (let waited = 0; !fs.existsSync(file) && waited < 600; waited += 1) {
    await page.waitForNetworkIdle({ idleTime: 50, timeout: 5000 }).catch(() => {});
  }
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

// Every frame of a GIF as the browser shows it: its pixels' hash and duration.
function frames(page, bytes) {
  return page.evaluate(async (data) => {
    const decoder = new ImageDecoder({ data: Uint8Array.from(data), type: 'image/gif' });
    await decoder.tracks.ready;
    await decoder.completed;
    const canvas = new OffscreenCanvas(700, 700);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    const shown = [];
    for (let i = 0; i < decoder.tracks.selectedTrack.frameCount; ++i) {
      const { image } = await decoder.decode({ frameIndex: i });
      context.clearRect(0, 0, 700, 700);
      context.drawImage(image, 0, 0);
      const digest = await crypto.subtle.digest('SHA-256', context.getImageData(0, 0, 700, 700).data);
      shown.push(`${image.duration / 1000} ms ${Array.from(new Uint8Array(digest), (b) => b.toString(16)).join('')}`);
      image.close();
    }
    return shown;
  }, Array.from(bytes));
}

async function setField(page, selector, value) {
  await page.$eval(selector, (input, text) => { input.value = text; }, value);
}

const browser = await launchBrowser(puppeteer);
try {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const page = await openLearnerPage(browser, siteDir, failures);
  await page.select('#example', '04-star');
  await page.waitForFunction(() => document.body.dataset.state === 'drawn', { timeout: 20000 });
  await page.click('.export-list summary');
  const star = path.join(sourceDir, 'examples', '04-star.txt');

  expectEqual('Save SVG: zelva-render\'s SVG', (await saved(page, '#save-svg', '04-star.svg'))?.toString('latin1'),
    native(star, [], 'svg').toString('latin1'));
  await setField(page, '#limit', '3');
  await page.click('#export-mark');
  expectEqual('Save SVG, move box 3, marked', (await saved(page, '#save-svg', '04-star.svg'))?.toString('latin1'),
    native(star, ['--limit', '3', '--mark'], 'svg').toString('latin1'));

  await setField(page, '#limit', '1000000');
  await setField(page, '#gif-every', '1');
  await setField(page, '#gif-delay', '120');
  const gif = await saved(page, '#save-gif', '04-star.gif');
  const expected = native(star, ['--mark', '--every', '1', '--delay', '120'], 'gif');
  expectEqual('Save animated GIF, marked, a frame a move at 120 ms: zelva-render\'s frames',
    gif && await frames(page, gif), await frames(page, expected));
  await page.click('#export-mark');
  await setField(page, '#gif-every', '');
  await setField(page, '#gif-delay', '40');
  const plain = await saved(page, '#save-gif', '04-star.gif');
  expectEqual('Save animated GIF, the default pace: zelva-render\'s frames',
    plain && await frames(page, plain), await frames(page, native(star, [], 'gif')));

  await setField(page, '#gif-every', '2.5');
  expectEqual('a pace that is no whole number is refused', await saved(page, '#save-gif', '04-star.gif'), null);
  expectEqual('... in words', await page.$eval('#status', (status) => status.textContent),
    'Moves per frame must be a whole number from 1, or empty for the automatic choice.');

  await page.click('#language');
  expectEqual('the menu in Czech', await page.$eval('#save-gif', (button) => button.textContent), 'Uložit animovaný GIF');
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(failures.join('\n'));
  process.exit(1);
}
console.log('the page\'s exports: all checks passed');
