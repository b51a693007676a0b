// Screenshots of the web page for its README: a learner's script with traps,
// its warnings and an explanation line chosen, at desktop width, on a
// projector (1280 × 720 at 150 %) and at phone width; and a script too
// large to edit, opened from a file.
// Usage: node page_screenshots.mjs SITE_DIR OUT_DIR
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { settled } from './page_driver.mjs';

const [site, out] = process.argv.slice(2).map((path) => resolve(path));
const modules = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'package.json');
const puppeteer = createRequire(modules)('puppeteer-core');
const script = 'p(3) c(0,110,60)\nF(100) r(90)\nf(200) r(90) f(150,5)\nr(90) f(200) r(90)\nc(200 0 0) f(100)\n';
const shots = [
  { name: 'page-desktop', width: 1280, height: 800, languages: ['cs-CZ', 'cs'] },
  { name: 'page-projector', width: 853, height: 480, ratio: 1.5, languages: ['en-GB', 'en'] },
  { name: 'page-phone', width: 390, height: 844, languages: ['en-GB', 'en'] },
];

const browser = await puppeteer.launch({ executablePath: process.env.ZELVA_CHROMIUM || '/usr/bin/chromium',
  headless: true, args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] });
for (const shot of shots) {
  const page = await browser.newPage();
  await page.setViewport({ width: shot.width, height: shot.height, deviceScaleFactor: shot.ratio ?? 1 });
  await page.evaluateOnNewDocument((list) => {
    localStorage.clear();
    Object.defineProperty(navigator, 'languages', { get: () => list });
  }, shot.languages);
  await page.goto(`file://${join(site, 'index.html')}`);
  await page.waitForSelector('body[data-ready]');
  await page.click('.cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.type(script);
  await settled(page);
  await page.click('#draw-all');
  await settled(page);
  const options = await page.$$('#explanation [role=option]');
  await options[Math.min(9, options.length - 1)]?.click();
  await page.waitForFunction(() => document.body.dataset.state === 'explained');
  await page.evaluate(() => new Promise((done) => setTimeout(done, 500)));  // the turtle's turn, drawn over a moment
  await page.screenshot({ path: join(out, `${shot.name}.png`), fullPage: shot.width < 720 });
  await page.close();
}

// A script of some 20 MB, square spirals in turning colours, opened from a
// file and drawn whole.
async function largeFileShot() {
  const folder = mkdtempSync(join(tmpdir(), 'zelva-shot-'));
  const file = join(folder, 'spirals.txt');
  const spirals = Array.from({ length: 1000000 }, (_, i) =>
    `c(${(i * 7) % 256},${(i * 3) % 200},${255 - ((i * 5) % 256)}) f(${8 + (i % 320)}) r(91)`);
  writeFileSync(file, `p(1)\n${spirals.join('\n')}\n`);
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => {
    localStorage.clear();
    Object.defineProperty(navigator, 'languages', { get: () => ['en-GB', 'en'] });
  });
  await page.goto(`file://${join(site, 'index.html')}`);
  await page.waitForSelector('body[data-ready]');
  const updates = await page.evaluate(() => Number(document.body.dataset.helpUpdates ?? 0));
  await (await page.$('#open-file')).uploadFile(file);
  await page.waitForFunction((n) => Number(document.body.dataset.helpUpdates ?? 0) > n, { timeout: 120000 }, updates);
  await page.waitForFunction(() => document.body.dataset.state === 'drawn', { timeout: 120000 });
  await page.screenshot({ path: join(out, 'page-large-file.png'), fullPage: true });
  await page.close();
  rmSync(folder, { recursive: true, force: true });
}

await largeFileShot();
await browser.close();
