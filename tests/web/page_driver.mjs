// What the page's browser tests share: the checks' tally, a page opened in
// headless Chromium with its requests watched, waiting on the page's own
// counters, typing a script, and a static server on 127.0.0.1.
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';

export const failures = [];
export function expect(condition, what) {
  if (!condition) failures.push(what);
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
}

// Requests that stay on the page's own ground: its folder or server, and the
// data and blob URLs it makes itself.
export function watchRequests(page, own) {
  const strangers = [];
  page.on('request', (request) => {
    const url = request.url();
    if (!own.some((prefix) => url.startsWith(prefix))) strangers.push(url);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  return strangers;
}

export async function openPage(browser, url, { languages = ['en-GB', 'en'], width = 1280, height = 800, ratio = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio });
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
  }, languages);
  const own = [url.replace(/[^/]*([#?].*)?$/, ''), 'data:', 'blob:'];
  const strangers = watchRequests(page, own);
  await page.goto(url);
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  await settled(page);
  return { page, strangers };
}

// Waits until no drawing runs and the warnings, the explanation and the
// picture show the script's latest version (the page's own counters).
export async function settled(page) {
  await page.waitForFunction(() => {
    const { state, changes = '0', warningsFor = '0', explainedFor = '0', pictureFor = '0' } = document.body.dataset;
    return state !== 'drawing' && warningsFor === changes && explainedFor === changes && pictureFor === changes;
  }, { timeout: 60000 });
}

export async function helpAfter(page, action) {
  const before = await page.evaluate(() => Number(document.body.dataset.changes ?? 0));
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.changes ?? 0) > n, { timeout: 20000 }, before);
  await settled(page);
}

export async function typeScript(page, text) {
  await helpAfter(page, async () => {
    await page.click('.cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
  });
}

export function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const server = createServer((request, response) => {
    const asked = join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const path = asked.endsWith('/') ? join(asked, 'index.html') : asked;
    if (!path.startsWith(root) || !existsSync(path)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
    response.end(readFileSync(path));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Runs each group of checks; one that throws is a failure, and the next runs.
export async function each(groups) {
  for (const group of groups) {
    try {
      await group();
    } catch (error) {
      expect(false, `${group.toString().replace(/^\(\) => /, '')}: ${error.message.split('\n')[0]}`);
    }
  }
}

