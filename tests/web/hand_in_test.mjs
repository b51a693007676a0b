// The learners' page hands work in under the learner's name: with a name
// and a title typed, Save script and Save picture download "NAME - TITLE"
// files, the name is kept for the next visit, and of several files dropped
// the first opens and the page names the others, with a way to the class
// view. Exit status 77 (skipped) without Chromium, puppeteer-core or the web build.
// Usage: node hand_in_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { expectations, launchBrowser, puppeteerOrSkip } from './api_browser.mjs';
import { openLearnerPage } from './learner_page.mjs';

const [siteDir, , sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);
const { failures, expectEqual } = expectations();
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-hand-in-'));

async function downloaded(page, button, name) {
  const file = path.join(downloads, name);
  await page.click(button);
  for (let waited = 0; !fs.existsSync(file) && waited < 200; waited += 1) {
    await page.waitForNetworkIdle({ idleTime: 50, timeout: 5000 }).catch(() => {});
  }
  return fs.existsSync(file);
}

const browser = await launchBrowser(puppeteer);
try {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const page = await openLearnerPage(browser, siteDir, failures);
  await page.select('#example', '03-house');
  await page.type('#learner-name', 'Eliška');
  await page.$eval('#script-title', (input) => { input.value = ''; });
  await page.type('#script-title', 'domeček');
  expectEqual('the script downloads under the typed names', await downloaded(page, '#save-script', 'Eliška - domeček.txt'), true);
  expectEqual('the picture downloads under the typed names', await downloaded(page, '#save-picture', 'Eliška - domeček.png'), true);
  expectEqual('the name is kept for the next visit', await page.evaluate(() => localStorage.getItem('zelva.learner')), 'Eliška');
  const note = await page.evaluate(async () => {
    const drop = new DataTransfer();
    for (const name of ['a.txt', 'b.txt', 'c.txt']) drop.items.add(new File(['f(10)'], name, { type: 'text/plain' }));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: drop, bubbles: true, cancelable: true }));
    for (let i = 0; i < 100 && !document.querySelector('#status a'); i += 1) await new Promise(requestAnimationFrame);
    return { text: document.getElementById('status').textContent, link: document.querySelector('#status a')?.getAttribute('href') };
  });
  expectEqual('several files dropped: the others named', note.text.includes('not opened: b.txt, c.txt'), true);
  expectEqual('several files dropped: the class view offered', note.link, 'class.html');
  await page.close();
} finally {
  await browser.close();
  fs.rmSync(downloads, { recursive: true, force: true });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`hand-in: ${failures.length} failure(s)`);
process.exit(failures.length === 0 ? 0 : 1);
