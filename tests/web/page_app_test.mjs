// The page as a learner's app, in headless Chromium: what a link opens and
// what it must not do (inflate without bound, replace a kept script, fail
// without a word), the scripts kept in the browser (several, renamed,
// deleted, checked when read back, a full storage said in words), names with
// direction and control characters, the content policy, the picture whole
// beside the editor at a Chromebook's, a projector's and a phone's size,
// the help by keyboard, the live region for warnings, printing on one page,
// and, from 127.0.0.1, installable and working offline (the class view too).
//
// Usage: node page_app_test.mjs SITE_DIR
// Exit status 77 (skipped) when Chromium or the npm packages are missing.
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateRawSync } from 'node:zlib';
import { each, expect, failures, helpAfter, openPage, serve, settled, typeScript } from './page_driver.mjs';

const site = resolve(process.argv[2]);
const chromium = process.env.ZELVA_CHROMIUM || '/usr/bin/chromium';
let puppeteer;
let axe;
try {
  const modules = createRequire(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'package.json'));
  puppeteer = modules('puppeteer-core');
  axe = readFileSync(modules.resolve('axe-core/axe.min.js'), 'utf8');
} catch {
  console.log('SKIP: puppeteer-core or axe-core is not installed (npm ci --prefix web)');
  process.exit(77);
}
if (!existsSync(chromium)) {
  console.log(`SKIP: no Chromium at ${chromium}`);
  process.exit(77);
}

const status = (page) => page.$eval('#status', (element) => element.textContent);
const editorText = (page) => page.evaluate(() =>
  document.querySelector('.cm-content').cmTile.root.view.state.doc.toString());
const keptTexts = (page) => page.evaluate(() =>
  (JSON.parse(localStorage.getItem('zelva.scripts'))?.entries ?? []).map((entry) => entry.text));
const keptTitles = (page) => page.$$eval('#kept option', (options) => options.map((option) => option.textContent));

// Types a script and waits until the page has kept it.
async function typeAndKeep(page, text) {
  const stored = await page.evaluate(() => Number(document.body.dataset.stored ?? 0));
  await typeScript(page, text);
  await page.waitForFunction((n) => Number(document.body.dataset.stored ?? 0) > n, { timeout: 10000 }, stored);
}

const link = (url, bytes) => `${url}#z=${deflateRawSync(bytes).toString('base64url')}`;

// A link never takes the place of the learner's kept script; one that
// inflates past the editor's size, or is cut short or junk, says so.
async function testLinks(browser, url) {
  const { page } = await openPage(browser, url);
  await typeAndKeep(page, 'p(2) f(80) r(90) f(80)');
  await page.close();
  const classmate = 'p(3) c(200,0,0) f(120) l(120) f(120)';
  const { page: shared } = await openPage(browser, link(url, Buffer.from(classmate)));
  expect(await editorText(shared) === classmate, 'a link opens its script');
  const kept = await keptTexts(shared);
  expect(kept.includes('p(2) f(80) r(90) f(80)') && kept.includes(classmate),
    `a link opens as a new kept script; the learner's own is kept too (${kept.length} kept)`);
  await shared.close();
  const cases = [
    ['a link inflating past 4 MiB', link(url, Buffer.alloc(64 << 20, 'f(1)')), /larger than 4\.2 MB/],
    ['a link cut short', link(url, Buffer.from(`p(1)${'f(10)r(7)'.repeat(400)}`)).slice(0, -40), /broken/],
    ['a link of junk', `${url}#z=%%%not-base64`, /broken/],
  ];
  for (const [what, address, said] of cases) {
    const { page: opened } = await openPage(browser, address);
    const text = await status(opened);
    expect(said.test(text) && (await keptTexts(opened)).includes(await editorText(opened)),
      `${what}: says so (${text}), and a kept script shows`);
    await opened.close();
  }
}

// Several scripts kept, each with its title; a bad entry in storage is left
// out; a name's direction and control characters shown escaped; a full
// storage said in words.
async function testKept(browser, url) {
  const { page } = await openPage(browser, url);
  // The one script an earlier page kept is taken over; a new script in a
  // second tab and a change in the first are both kept.
  await page.evaluate(() => {
    localStorage.clear();
    localStorage.setItem('zelva.script', JSON.stringify({ text: 'p(1) f(77)', encoding: 'utf-8', name: 'old.txt' }));
  });
  await page.reload();
  await page.waitForSelector('body[data-ready]');
  await settled(page);
  expect(await editorText(page) === 'p(1) f(77)', 'the script an earlier version of the page kept opens');
  const { page: other } = await openPage(browser, url);
  await helpAfter(other, () => other.click('#new-script'));
  await typeAndKeep(other, 'p(1) f(66)');
  await page.bringToFront();
  await typeAndKeep(page, 'p(1) f(77) r(90)');
  const both = await keptTexts(page);
  expect(both.includes('p(1) f(66)') && both.includes('p(1) f(77) r(90)'), `two tabs keep each other's scripts (${both.length})`);
  await other.close();
  await page.evaluate(() => {
    localStorage.setItem('zelva.scripts', JSON.stringify({ current: 'b', entries: [
      { id: 'a', text: 'p(1) f(10)', name: 7, title: ['x'] }, { id: 'b', text: 'p(1) f(20)', name: 'b.txt', title: 'Mine' },
      { id: 'c', text: 42 }, null, 'junk'] }));
  });
  await page.reload();
  await page.waitForSelector('body[data-ready]');
  await settled(page);
  expect(await editorText(page) === 'p(1) f(20)' && JSON.stringify(await keptTitles(page)) === '["Untitled","Mine"]',
    `stored entries checked: the sound ones listed with their titles (${await keptTitles(page)})`);
  await page.select('#kept', 'a');
  await settled(page);
  const downloads = mkdtempSync(join(tmpdir(), 'zelva-kept-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  // Chromium says when the download has ended; a click that starts none is
  // caught by the test's own time limit in ctest.
  const ended = new Promise((done) => session.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'inProgress') done();
  }));
  await page.click('#save-script');
  const saved = join(downloads, 'zelva.txt');
  await ended;
  expect(existsSync(saved), 'an entry whose name was not a string: Save script still saves (zelva.txt)');
  rmSync(downloads, { recursive: true, force: true });

  const name = 'pic\u202Etxt.gpj';
  const file = join(mkdtempSync(join(tmpdir(), 'zelva-name-')), name);
  writeFileSync(file, 'p(1) f(30)');
  await helpAfter(page, async () => (await page.$('#open-file')).uploadFile(file));
  const titles = await keptTitles(page);
  expect(titles.includes('pic[U+202E]txt.gpj') && !titles.some((title) => title.includes('\u202E')),
    `a name with U+202E is listed with it escaped (${titles.at(-1)})`);
  rmSync(dirname(file), { recursive: true, force: true });

  await page.click('#script-title', { clickCount: 3 });
  await page.keyboard.type('My tree');
  expect((await keptTitles(page)).includes('My tree'), 'renaming: the list shows the new title');
  page.once('dialog', (dialog) => dialog.accept());
  await helpAfter(page, () => page.click('#delete-script'));
  expect(!(await keptTexts(page)).includes('p(1) f(30)') && !(await keptTitles(page)).includes('My tree'),
    'deleting: the script is gone from the list and the storage');

  await page.evaluate(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await typeScript(page, 'p(1) f(99)');
  await page.waitForFunction(() => /storage is full/.test(document.getElementById('status').textContent), { timeout: 10000 })
    .catch(() => {});
  expect(/storage is full/.test(await status(page)), `a full storage is said in words (${await status(page)})`);
  await page.close();
}

// The content policy: no eval, no form posts, no base address.
async function testPolicy(browser, url) {
  const { page } = await openPage(browser, url);
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
  expect(!policy.includes("'unsafe-eval'") && policy.includes("form-action 'none'") && policy.includes("base-uri 'none'"),
    'the content policy refuses eval, form posts and a base address');
  // The test's own calls are exempt from the policy; a timer's text is the page's.
  const refused = await page.evaluate(() => new Promise((done) => {
    document.addEventListener('securitypolicyviolation', (event) => done(event.violatedDirective), { once: true });
    window.setTimeout('window.evaluated = true; document.dispatchEvent(new Event("evaluated"))', 0);
    document.addEventListener('evaluated', () => done('evaluated'), { once: true });
  }));
  expect(refused.startsWith('script-src'), `text run as a script is refused (${refused})`);
  await page.close();
}

// The picture whole and the editor on screen together, without scrolling on
// the Chromebook and the projector, and on the phone once scrolled to the
// picture; the phone's zoom shows whole device pixels.
async function testFit(browser, url) {
  for (const [what, width, height, ratio] of [['a Chromebook', 1366, 657, 1], ['a projector at 150 %', 853, 480, 1.5],
    ['a phone', 390, 844, 3]]) {
    const { page } = await openPage(browser, url, { width, height, ratio });
    await page.$eval('#canvas', (canvas) => canvas.scrollIntoView({ block: 'nearest' }));
    const boxes = await page.evaluate(() => ['canvas', 'editor'].map((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, left: box.left, right: box.right };
    }));
    const [picture, editor] = boxes;
    const inside = picture.top >= 0 && picture.left >= 0 && picture.bottom <= height + 0.5 && picture.right <= width + 0.5;
    const editorSeen = Math.min(editor.bottom, height) - Math.max(editor.top, 0) >= 60;
    expect(inside && editorSeen, `${what}: the picture whole and the editor on screen (${JSON.stringify(boxes)})`);
    if (ratio === 1.5) {
      await page.click('#present');
      const shown = await page.evaluate(() => ({
        width: document.getElementById('canvas').getBoundingClientRect().width,
        steps: ['next-move', 'remove-move'].every((id) => document.getElementById(id).offsetParent !== null),
        editor: document.getElementById('editor').offsetParent !== null,
      }));
      expect(shown.width > picture.right - picture.left && shown.steps && !shown.editor,
        `present: the picture larger (${Math.round(shown.width)} px), the step buttons, no editor`);
      await page.click('#present');
    }
    if (ratio === 3) {
      await page.click('#zoom-in');
      const scale = await page.$eval('#canvas', (canvas) => canvas.getBoundingClientRect().width * devicePixelRatio / 700);
      expect(Math.abs(scale - Math.round(scale)) < 0.01 && Math.round(scale) >= 2, `the phone's zoom: ${scale} device pixels to a picture pixel`);
    }
    await page.close();
  }
}

// What axe-core finds against the page's accessibility (WCAG 2.1 A and AA).
async function accessibilityFaults(page) {
  await page.evaluate(axe);  // the test's own call, past the page's content policy
  const options = { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'],
    rules: { 'label-content-name-mismatch': { enabled: true } } };  // a button's name holds its text (WCAG 2.5.3)
  return page.evaluate(async (settings) => (await window.axe.run(document, settings))
    .violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`), options);
}

// axe-core finds nothing at a Chromebook's and a phone's size, in both
// languages, with the help open too.
async function testAccessibility(browser, url) {
  for (const [width, height, languages] of [[1366, 657, ['en']], [390, 844, ['cs']]]) {
    const { page } = await openPage(browser, url, { width, height, languages });
    await page.evaluate(() => localStorage.removeItem('zelva.language'));
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    await settled(page);
    const closed = await accessibilityFaults(page);
    await page.click('#help-button');
    const open = await accessibilityFaults(page);
    expect(closed.length === 0 && open.length === 0,
      `axe-core at ${width} × ${height} (${languages[0]}), with the help closed and open: ${[...closed, ...open].join('; ') || 'nothing'}`);
    await page.close();
  }
}

// Help by keyboard, the warnings' count announced, one printed page.
async function testHelpAndReaders(browser, url) {
  const { page } = await openPage(browser, url);
  await page.focus('#help-button');
  await page.keyboard.press('Enter');
  const help = await page.$eval('#help', (panel) => ({ open: !panel.hidden, focused: document.activeElement === panel,
    text: panel.textContent, guide: panel.querySelector('a')?.getAttribute('href') }));
  expect(help.open && help.focused && ['f(100)', 'l(90)', 'r(90)', 'p(2)', 'c(255, 0, 0)'].every((code) => help.text.includes(code))
    && help.guide === 'learners.html', 'the help opens by keyboard: the five commands with examples and the guide');
  expect(existsSync(join(site, 'learners.html')), 'the learners\' guide comes with the page');
  await page.keyboard.press('Escape');
  expect(await page.$eval('#help', (panel) => panel.hidden) && await page.evaluate(() => document.activeElement.id) === 'help-button',
    'Escape closes the help and gives the focus back');
  await typeScript(page, 'p(1) f(10)');
  await typeScript(page, 'p(1) f(10) x(5)');
  const count = await page.$$eval('#warnings .severity.warning', (list) => list.length);
  const announced = await page.$eval('#warning-count', (region) => region.getAttribute('aria-live') === 'polite' && region.textContent);
  expect(count > 0 && announced === `${count} warning${count === 1 ? '' : 's'}.`,
    `new warnings are announced in a polite live region (${announced})`);
  const language = await page.$eval('#language', (button) => ({ name: button.getAttribute('aria-label'), text: button.textContent }));
  expect(language.name.includes(language.text), `the language button's name holds its text (${language.name})`);
  const label = await page.$eval('#canvas', (canvas) => canvas.getAttribute('aria-label'));
  expect(label === 'The picture the script draws: 1 move', `the picture's label says what it shows (${label})`);
  await page.emulateMediaType('print');
  const pdf = await page.pdf({ format: 'A4' });
  const pages = (Buffer.from(pdf).toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
  const buttons = await page.$$eval('button', (list) => list.filter((button) => button.offsetParent !== null).length);
  expect(pages === 1 && buttons === 0, `printing: one A4 page, no buttons (${pages} pages, ${buttons} buttons)`);
  await page.close();
}

// The paths of the files the page's service worker has kept.
const keptFiles = (page) => page.evaluate(async () => (await Promise.all((await caches.keys()).map(async (name) =>
  (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname)))).flat());
const classViewFiles = ['/class.html', '/class.js', '/class.css', '/zelva-class.js'];

// The class view, opened at `url`, grades one script.
async function classViewGrades(page, url) {
  await page.goto(url);
  return page.evaluate(async () => {
    await globalThis.zelva.ready;
    globalThis.zelvaClass.state.scripts = [{ name: 'a.txt', bytes: new TextEncoder().encode('f(100)') }];
    await globalThis.zelvaClass.grade();
    return globalThis.zelvaClass.state.graded?.rows.map((row) => row.status) ?? document.getElementById('progress-text').textContent;
  });
}

// From 127.0.0.1: installable, and after one visit it opens and draws with
// the server gone; the class view, which a learner's visit does not keep,
// works offline once it has been opened.
async function testApp(browser) {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const { page } = await openPage(browser, url);
  await page.waitForFunction(() => document.body.dataset.offline === 'ready', { timeout: 20000 });
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  expect(installabilityErrors.length === 0, `installable (${JSON.stringify(installabilityErrors)})`);
  const favicon = await page.$eval('link[rel=icon]', (icon) => icon.href);
  expect(favicon.endsWith('icons/icon-192.png'), 'a favicon of its own');
  // The worker takes the page over once it has kept the folder.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  const kept = await keptFiles(page);
  expect(['/index.html', '/page.js', '/zelva.js', '/learners.html'].every((file) => kept.includes(file))
    && !classViewFiles.some((file) => kept.includes(file)),
    `a learner's visit keeps the page, not the class view (${kept.filter((file) => !file.includes('/examples/')).join(' ')})`);
  const classUrl = url.replace(/index\.html$/, 'class.html');
  const teacher = await browser.newPage();
  const online = await classViewGrades(teacher, classUrl);
  await teacher.waitForFunction(() => document.body.dataset.offline === 'ready', { timeout: 20000 });
  await teacher.close();
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.reload();
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  await settled(page);
  const drawn = await page.evaluate(() => {
    const pixels = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 700, 700).data;
    return pixels.some((value) => value !== 255);
  });
  expect(drawn && await status(page) !== '', 'offline: the page reloads and draws');
  const offline = await classViewGrades(page, classUrl);
  expect(JSON.stringify([online, offline]) === '[["rendered"],["rendered"]]',
    `the class view grades online, then offline once it has been opened (${JSON.stringify([online, offline])})`);
  await page.close();
}

// The class view keeps its own files when it is the first page visited
// (the worker did not yet see them loaded), and then opens offline.
async function testClassApp(browser) {
  const server = await serve(site);
  const page = await browser.newPage();
  const url = `http://127.0.0.1:${server.address().port}/class.html`;
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.offline === 'ready', { timeout: 20000 });
  const kept = await keptFiles(page);
  expect([...classViewFiles, '/index.html'].every((file) => kept.includes(file)),
    `the class view's files kept from its own visit (${kept.filter((file) => !file.includes('/examples/')).join(' ')})`);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  const offline = await classViewGrades(page, url);
  expect(JSON.stringify(offline) === '["rendered"]', `offline: the class view first visited opens and grades (${JSON.stringify(offline)})`);
  await page.close();
}

const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
  args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] });
try {
  const url = `file://${join(site, 'index.html')}`;
  await each([() => testLinks(browser, url), () => testKept(browser, url), () => testPolicy(browser, url),
    () => testFit(browser, url), () => testHelpAndReaders(browser, url), () => testAccessibility(browser, url), () => testApp(browser), () => testClassApp(browser)]);
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('page app: all checks passed');
