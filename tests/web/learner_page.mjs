// The learners' page opened afresh in headless Chromium, as a first visit
// with an English browser: nothing kept in its storage, every error the page
// throws added to `failures`.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export async function openLearnerPage(browser, siteDir, failures) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['en-GB', 'en'] });
    localStorage.clear();
  });
  await page.goto(pathToFileURL(path.join(siteDir, 'index.html')).href);
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  return page;
}
