// Headless Chromium for the interface tests: one browser, a page that loads
// a built core from file:// or from a static server on 127.0.0.1, and
// the log of every request the page makes.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const kChromium = '/usr/bin/chromium';

// The test page loading one core: zelva.js, the learners', or zelva-class.js,
// the class view's (the same with compare and grade).
const testPage = (core) => `<!doctype html>
<meta charset="utf-8">
<title>zelva interface test</title>
<script src="${core}"></script>
`;

// puppeteer-core from the web folder's node_modules; null when not installed.
export function loadPuppeteer(webDir) {
  try {
    return createRequire(path.join(webDir, 'package.json'))('puppeteer-core');
  } catch {
    return null;
  }
}

// puppeteer-core, once Chromium, the npm packages and the web build are
// all there; otherwise says which is missing and exits 77 (skipped).
export function puppeteerOrSkip(webDir, siteDir) {
  const puppeteer = loadPuppeteer(webDir);
  for (const [missing, why] of [[!fs.existsSync(kChromium), `${kChromium} is missing`],
                                [puppeteer === null, 'puppeteer-core is missing (npm ci --prefix web)'],
                                [!fs.existsSync(path.join(siteDir, 'zelva.js')), 'the web build is missing']]) {
    if (missing) {
      console.log(`skipped: ${why}`);
      process.exit(77);
    }
  }
  return puppeteer;
}

// Collects what differs; `verbose` prints every comparison as it is made.
export function expectations({ verbose = false } = {}) {
  const failures = [];
  function expectEqual(what, actual, expected) {
    const ok = JSON.stringify(actual) === JSON.stringify(expected);
    if (!ok) {
      failures.push(`${what}:\n  got      ${JSON.stringify(actual).slice(0, 400)}` +
                    `\n  expected ${JSON.stringify(expected).slice(0, 400)}`);
    }
    if (verbose) console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  }
  return { failures, expectEqual };
}

export async function launchBrowser(puppeteer) {
  const runningAsRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args: runningAsRoot ? ['--no-sandbox'] : [],
  });
}

// A folder holding the test pages beside a copy of the site, for file://:
// api-test.html with the learners' core, class-api-test.html with the class view's.
export function pageFolder(siteDir) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-web-test-'));
  fs.cpSync(siteDir, folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'api-test.html'), testPage('zelva.js'));
  fs.writeFileSync(path.join(folder, 'class-api-test.html'), testPage('zelva-class.js'));
  return folder;
}

// Serves `folder` on 127.0.0.1 at a free port, as any static host would (a
// folder's address gives its index.html); `served`, when given, is told
// every file sent, in order, as {address, file}: the path asked for and the
// file that answered it.
export async function serveFolder(folder, { served = null } = {}) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    let file = path.join(folder, name);
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    served?.push({ address: name, file });
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// Opens `url` in a new page, waits for zelva.ready, and keeps every request's
// URL in `requests`.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(async () => {
    await globalThis.zelva.ready;
  });
  return { page, requests, errors };
}

// The requests that left the machine: anything but file://, the local
// server, the data: URL the module's loader reads its own inlined
// WebAssembly from, and the blob: URL of the worker that reads script files
// (made in the page from the core's own source).
export function requestsLeaving(requests, origin) {
  const local = (url) => url.startsWith('file://') || url.startsWith(origin + '/') ||
                         url.startsWith('blob:') || url.startsWith('data:application/octet-stream;base64,');
  return requests.filter((url) => !local(url));
}

// Pages opened from file:// and from the server at `origin` asked for
// nothing beyond the machine and threw nothing.
export function expectLocalAndQuiet(expectEqual, origin, fromFile, fromServer) {
  for (const [where, opened] of [['file://', fromFile], ['127.0.0.1', fromServer]]) {
    expectEqual(`requests leaving the page from ${where}`, requestsLeaving(opened.requests, origin), []);
    expectEqual(`page errors from ${where}`, opened.errors, []);
  }
}

// Closes the browser (and the server, when there is one) and removes the
// test's folders, whatever the test left in them.
export async function closeBrowser(browser, { server = null, folders = [] } = {}) {
  await browser.close();
  server?.close();
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
}
