// The web core's budgets, measured in headless Chromium on this machine:
// the bytes the page's core loads (as is and gzipped), the time from the
// start of loading to zelva.ready, a 1,000-move script drawn through
// zelva.render, 1,000,000 moves through zelva.render against the native
// zelva-render on the same script, and, with the page built beside the
// core, the time from a keystroke to the warnings for a 10,000-line script
// and the page's memory for a big script picked from the disk, and what a
// visit of the learners' page loads, from file:// and from a server. A
// benchmark, not a test: it prints figures and judges nothing.
// Usage: node bench/web/budgets.mjs SITE_DIR ZELVA_RENDER [BIG_SCRIPT_MB]
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

import { launchBrowser, loadPuppeteer, pageFolder, serveFolder } from '../../tests/web/api_browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [siteDir, render] = process.argv.slice(2, 4).map((arg) => path.resolve(arg));
const bigMegabytes = Number(process.argv[4] || 100);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-web-bench-'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

// A script of `moves` forward moves across the picture, turning as a star does.
function movesScript(moves) {
  return 'p(1)c(20,90,200)' + 'f(200)r(121)'.repeat(moves);
}

// Every file of the build folder (the core and, once built beside it, the page).
function reportBytes() {
  let plain = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(siteDir, { recursive: true }).sort()) {
    const file = path.join(siteDir, name);
    if (!fs.statSync(file).isFile()) continue;
    const bytes = fs.readFileSync(file);
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    console.log(`bytes  ${name}: ${bytes.length} as is, ${packed} gzip -9`);
    plain += bytes.length;
    gzipped += packed;
  }
  console.log(`bytes  the build folder: ${plain} as is (${(plain / 1024).toFixed(0)} KiB), ` +
              `${gzipped} gzip (${(gzipped / 1024).toFixed(0)} KiB)`);
}

// From the start of navigation to zelva.ready, in a fresh page each round.
async function readyTimes(browser, url, rounds) {
  const times = [];
  for (let i = 0; i < rounds; ++i) {
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: 'load' });
    times.push(await page.evaluate(async () => {
      await globalThis.zelva.ready;
      return performance.now();
    }));
    await page.close();
  }
  return times;
}

async function renderTimes(page, script, rounds) {
  return page.evaluate((text, count) => {
    const times = [];
    for (let i = 0; i < count; ++i) {
      const start = performance.now();
      globalThis.zelva.render(text);
      times.push(performance.now() - start);
    }
    return times;
  }, script, rounds);
}

// Wall and CPU time of zelva-render writing `output` (its suffix picks the
// format). The wall is timed here, to the microsecond: time(1) cuts its own
// to whole hundredths, a twentieth of a million moves' render.
function nativeTimes(scriptPath, output, rounds) {
  const times = [];
  for (let i = 0; i < rounds; ++i) {
    const started = process.hrtime.bigint();
    const measured = spawnSync('/usr/bin/time', ['-f', '%U %S', render, scriptPath, path.join(work, output)],
                               { stdio: ['ignore', 'ignore', 'pipe'] }).stderr.toString();
    const wall = Number(process.hrtime.bigint() - started) / 1e6;
    const [user, system] = measured.trim().split('\n').pop().split(' ').map(Number);
    times.push({ wall, cpu: (user + system) * 1000 });
  }
  return times;
}

// The resident memory of this browser's renderer processes (descendants of
// its first process), and of the one that shows the page under test.
function rendererMemory(browser) {
  const rows = execFileSync('ps', ['-eo', 'pid=,ppid=,rss=,args=']).toString().trim().split('\n')
    .map((line) => line.trim().split(/\s+/)).map(([pid, ppid, rss, ...args]) =>
      ({ pid: Number(pid), ppid: Number(ppid), rss: Number(rss) * 1024, args: args.join(' ') }));
  const family = new Set([browser.process().pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const row of rows) {
      if (family.has(row.ppid) && !family.has(row.pid)) family.add(row.pid), grew = true;
    }
  }
  const renderers = rows.filter((row) => family.has(row.pid) && row.args.includes('--type=renderer'));
  return { all: renderers.reduce((sum, row) => sum + row.rss, 0), renderers };
}

// The memory of one process only its own: resident pages it shares with no
// other process (the browser's code, which every renderer maps, left out).
function privateMemory(pid) {
  const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const kib = (field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(rollup)?.[1] ?? 0);
  return (kib('Private_Clean') + kib('Private_Dirty')) * 1024;
}

// Peaks of the renderers' and the page's memory, sampled every 50 ms while
// `work` runs; the page's process is the renderer that grew the most.
async function peakMemory(browser, pagePid, work) {
  const peak = { all: 0, page: 0, pagePrivate: 0 };
  const sample = () => {
    const memory = rendererMemory(browser);
    peak.all = Math.max(peak.all, memory.all);
    const shown = memory.renderers.find((row) => row.pid === pagePid);
    if (shown) peak.page = Math.max(peak.page, shown.rss);
    try {
      peak.pagePrivate = Math.max(peak.pagePrivate, privateMemory(pagePid));
    } catch {
      // the process ended
    }
  };
  const timer = setInterval(sample, 50);
  try {
    await work();
  } finally {
    clearInterval(timer);
  }
  sample();
  return peak;
}

// The pid of the renderer that shows `page`: the one whose memory grows
// while the page allocates and touches 64 MiB (collected again at once).
async function rendererOf(browser, page) {
  const before = new Map(rendererMemory(browser).renderers.map((row) => [row.pid, row.rss]));
  await page.evaluate(() => { globalThis.probe = new Uint8Array(64 << 20).fill(1); });
  const after = rendererMemory(browser).renderers;
  await page.evaluate(() => { globalThis.probe = null; });
  const devtools = await page.createCDPSession();
  await devtools.send('HeapProfiler.collectGarbage');
  await devtools.detach();
  return after.map((row) => ({ pid: row.pid, grew: row.rss - (before.get(row.pid) ?? 0) }))
    .sort((a, b) => b.grew - a.grew)[0].pid;
}

const mib = (bytes) => `${(bytes / 1048576).toFixed(0)} MiB`;

// The page as a learner uses it with a big script: picked from the disk in
// the file input, drawn, checked and explained, then one move stepped.
async function bigScriptMemory(browser, siteUrl) {
  const moves = Math.floor((bigMegabytes * 1e6) / 12);
  const script = path.join(work, 'big.txt');
  fs.writeFileSync(script, movesScript(moves));
  const page = await browser.newPage();
  await page.goto(siteUrl, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  const pid = await rendererOf(browser, page);
  await new Promise((done) => setTimeout(done, 1000));
  const before = await peakMemory(browser, pid, async () => {});
  const started = Date.now();
  const times = {};
  const peak = await peakMemory(browser, pid, async () => {
    const updates = await page.evaluate(() => {
      document.body.dataset.state = '';
      return Number(document.body.dataset.helpUpdates ?? 0);
    });
    await (await page.$('#open-file')).uploadFile(script);
    await page.waitForFunction(() => document.body.dataset.state === 'drawn', { timeout: 300000 });
    times.drawn = Date.now() - started;
    await page.waitForFunction((n) => Number(document.body.dataset.helpUpdates ?? 0) > n,
      { timeout: 300000 }, updates);
    times.explained = Date.now() - started;
    await page.evaluate(() => { document.body.dataset.state = ''; });
    await page.click('#next-move');
    await page.waitForFunction(() => document.body.dataset.state === 'stepped', { timeout: 300000 });
    times.stepped = Date.now() - started;
  });
  await page.close();
  console.log(`memory ${bigMegabytes} MB script (${moves} moves) picked from the disk in the page, drawn with ` +
              `the default limit, checked, explained, one move stepped (drawn ${times.drawn} ms, explained ` +
              `${times.explained} ms, stepped ${times.stepped} ms after it was picked)`);
  console.log(`memory   the page's renderer: ${mib(before.page)} before, ${mib(peak.page)} at the peak ` +
              `(+${mib(peak.page - before.page)}); its own memory (resident, not shared) ${mib(before.pagePrivate)} ` +
              `before, ${mib(peak.pagePrivate)} at the peak (+${mib(peak.pagePrivate - before.pagePrivate)})`);
  console.log(`memory   every renderer process of the browser: ${mib(before.all)} before, ${mib(peak.all)} ` +
              `at the peak (+${mib(peak.all - before.all)})`);
}

// From a keystroke in the editor to the warnings list brought up to date,
// for a script of `lines` lines, each keystroke adding one character at the
// end (the page waits helpDelay after the last keystroke, then checks).
async function warningsAfterKeystroke(browser, siteUrl, lines) {
  const script = path.join(work, 'lines.txt');
  const text = ['p(1)c(20,90,200)', ...Array.from({ length: lines - 1 }, (_, i) => `f(${10 + (i % 50)})r(${i % 90})`)];
  fs.writeFileSync(script, `${text.join('\n')}\n`);
  const page = await browser.newPage();
  await page.goto(siteUrl, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  const updates = await page.evaluate(() => Number(document.body.dataset.helpUpdates ?? 0));
  await (await page.$('#open-file')).uploadFile(script);
  await page.waitForFunction((n) => Number(document.body.dataset.helpUpdates ?? 0) > n, { timeout: 60000 }, updates);
  await page.evaluate(() => {
    const view = document.querySelector('.cm-content').cmTile.root.view;
    view.focus();
    view.dispatch({ selection: { anchor: view.state.doc.length } });
  });
  const times = [];
  for (let i = 0; i < 12; ++i) {
    await page.evaluate(() => {
      globalThis.keystrokeShown = new Promise((done) => {
        const counted = Number(document.body.dataset.warningUpdates ?? 0);
        let pressed = 0;
        document.addEventListener('keydown', () => { pressed = performance.now(); }, { once: true, capture: true });
        const seen = new MutationObserver(() => {
          if (Number(document.body.dataset.warningUpdates ?? 0) === counted) return;
          seen.disconnect();
          done(performance.now() - pressed);
        });
        seen.observe(document.body, { attributes: true, attributeFilter: ['data-warning-updates'] });
      });
    });
    await page.keyboard.press(i % 2 ? 'x' : 'Space');
    times.push(await page.evaluate(() => globalThis.keystrokeShown));
    await new Promise((done) => setTimeout(done, 400));  // the explanation, after its own pause
  }
  const check = await page.evaluate((count) => {
    const bytes = new TextEncoder().encode(document.querySelector('.cm-content').cmTile.root.view.state.doc.toString());
    const calls = [];
    for (let i = 0; i < count; ++i) {
      const start = performance.now();
      globalThis.zelva.checkRecords(bytes);
      calls.push(performance.now() - start);
    }
    return calls;
  }, 10);
  await page.close();
  console.log(`type   ${lines}-line script, keystroke to warnings shown (the page's 20 ms pause included), ` +
              `12 keystrokes: median ${ms(median(times))}, all ${times.map(ms).join(', ')}`);
  console.log(`type   the same script through zelva.checkRecords alone: median ${ms(median(check))} of 10`);
}

// What one visit of the learners' page loads, as Chromium asks for it: from
// file:// every file the page reads until it is ready; from a server every
// address asked for until the service worker has kept what it keeps at once
// (sw.js, and the folder's own address among them), each once, as a host
// that lets the browser cache them serves them (this one lets it cache
// nothing, so the worker's requests send the page's files again). Each file
// counted as is and gzipped on its own.
async function reportVisit(browser, folder) {
  const bytesOf = (files) => files.reduce(([plain, gzipped], file) => {
    const bytes = fs.readFileSync(file);
    return [plain + bytes.length, gzipped + zlib.gzipSync(bytes, { level: 9 }).length];
  }, [0, 0]);
  const read = [];
  const page = await browser.newPage();
  page.on('request', (request) => {
    if (request.url().startsWith('file://')) read.push(fileURLToPath(request.url()));
  });
  await page.goto(pathToFileURL(path.join(folder, 'index.html')).href, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  await page.close();
  const [plain, gzipped] = bytesOf(read);
  console.log(`visit  file://: ${read.map((file) => path.relative(folder, file)).join(', ')}: ${plain} as is, ` +
              `${gzipped} gzip -9`);
  const served = [];
  const { server, origin } = await serveFolder(folder, { served });
  try {
    const online = await browser.newPage();
    await online.goto(`${origin}/index.html`, { waitUntil: 'load' });
    await online.waitForFunction(() => document.body.dataset.offline === 'ready', { timeout: 60000 });
    await online.close();
  } finally {
    server.close();
  }
  const once = [...new Map(served.map(({ address, file }) => [address, file]))];
  const [sent, sentGzipped] = bytesOf(once.map(([, file]) => file));
  console.log(`visit  from a server, until the service worker has kept the page: ${once.length} addresses ` +
              `(${served.length} requests), ${once.map(([address]) => address.slice(1) || './').sort().join(', ')}: ` +
              `${sent} as is, ${sentGzipped} gzip -9`);
}

async function main() {
  reportBytes();
  const puppeteer = loadPuppeteer(path.join(here, '../../web'));
  const browser = await launchBrowser(puppeteer);
  const folder = pageFolder(siteDir);
  try {
    if (fs.existsSync(path.join(folder, 'page.js'))) await reportVisit(browser, folder);
    const url = pathToFileURL(path.join(folder, 'api-test.html')).href;
    const ready = await readyTimes(browser, url, 5);
    console.log(`ready  from navigation start to zelva.ready (file://, 5 fresh pages): median ${ms(median(ready))}, ` +
                `all ${ready.map(ms).join(', ')}`);
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: 'load' });
    await page.evaluate(async () => { await globalThis.zelva.ready; });
    const thousand = await renderTimes(page, movesScript(1000), 10);
    console.log(`draw   1,000 moves through zelva.render: first ${ms(thousand[0])}, median of 10 ${ms(median(thousand))}`);
    const millionPath = path.join(work, 'million.txt');
    fs.writeFileSync(millionPath, movesScript(1000000));
    const million = await renderTimes(page, fs.readFileSync(millionPath, 'latin1'), 3);
    console.log(`draw   1,000,000 moves through zelva.render: ${million.map(ms).join(', ')} (first, second, third)`);
    for (const output of ['native.png', 'native.bmp']) {
      const native = nativeTimes(millionPath, output, 3);
      const wall = median(native.map((t) => t.wall));
      console.log(`draw   1,000,000 moves, zelva-render SCRIPT ${output}: wall ${native.map((t) => ms(t.wall)).join(', ')}; ` +
                  `CPU ${native.map((t) => ms(t.cpu)).join(', ')}`);
      console.log(`ratio  zelva.render / zelva-render ${output}, wall medians: ${(median(million) / wall).toFixed(2)}; ` +
                  `against the native CPU median: ${(median(million) / median(native.map((t) => t.cpu))).toFixed(2)}`);
    }
    await page.close();
    const siteUrl = pathToFileURL(path.join(folder, 'index.html')).href;
    if (fs.existsSync(path.join(folder, 'page.js'))) {
      await warningsAfterKeystroke(browser, siteUrl, 10000);
      if (bigMegabytes > 0) await bigScriptMemory(browser, siteUrl);
    }
    console.log(`load   average during the run: ${os.loadavg().map((v) => v.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
}

await main();
