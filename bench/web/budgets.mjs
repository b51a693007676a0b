// The web core's budgets, measured in headless Chromium on this machine:
// the bytes the page's core loads (as is and gzipped), the time from the
// start of loading to zelva.ready, a 1,000-move script drawn through
// zelva.render, 1,000,000 moves through zelva.render against the native
// zelva-render on the same script, and the renderer's memory for a big
// script. A benchmark, not a test: it prints figures and judges nothing.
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

// Wall and CPU time of zelva-render writing `output` (its suffix picks the format).
function nativeTimes(scriptPath, output, rounds) {
  const times = [];
  for (let i = 0; i < rounds; ++i) {
    const measured = spawnSync('/usr/bin/time', ['-f', '%e %U %S', render, scriptPath, path.join(work, output)],
                               { stdio: ['ignore', 'ignore', 'pipe'] }).stderr.toString();
    const [wall, user, system] = measured.trim().split('\n').pop().split(' ').map(Number);
    times.push({ wall: wall * 1000, cpu: (user + system) * 1000 });
  }
  return times;
}

// The resident memory of this browser's renderer processes (descendants of
// its first process), sampled every 50 ms while `work` runs.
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
  return rows.filter((row) => family.has(row.pid) && row.args.includes('--type=renderer'))
    .reduce((sum, row) => sum + row.rss, 0);
}

async function peakRendererMemory(browser, work) {
  let peak = 0;
  const sample = () => { peak = Math.max(peak, rendererMemory(browser)); };
  const timer = setInterval(sample, 50);
  try {
    await work();
  } finally {
    clearInterval(timer);
  }
  sample();
  return peak;
}

async function bigScriptMemory(browser, origin, folder) {
  const moves = Math.floor((bigMegabytes * 1e6) / 12);
  fs.writeFileSync(path.join(folder, 'big.txt'), movesScript(moves));
  const page = await browser.newPage();
  await page.goto(`${origin}/api-test.html`, { waitUntil: 'load' });
  await page.evaluate(async () => { await globalThis.zelva.ready; });
  const before = await peakRendererMemory(browser, async () => {});
  const peak = await peakRendererMemory(browser, () => page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch('big.txt')).arrayBuffer());
    globalThis.zelva.render(bytes);
  }));
  await page.close();
  const mib = (bytes) => `${(bytes / 1048576).toFixed(0)} MiB`;
  console.log(`memory ${bigMegabytes} MB script (${moves} moves, fetched from 127.0.0.1, rendered with the ` +
              `default limit): renderer processes ${mib(before)} before, ${mib(peak)} at the peak`);
}

async function main() {
  reportBytes();
  const puppeteer = loadPuppeteer(path.join(here, '../../web'));
  const browser = await launchBrowser(puppeteer);
  const folder = pageFolder(siteDir);
  const { server, origin } = await serveFolder(folder);
  try {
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
    if (bigMegabytes > 0) await bigScriptMemory(browser, origin, folder);
    console.log(`load   average during the run: ${os.loadavg().map((v) => v.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
}

await main();
