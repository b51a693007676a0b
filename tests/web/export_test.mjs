// The exports of the zelva JavaScript interface in headless Chromium against
// zelva-render: zelva.svg gives the bytes of `zelva-render ... out.svg`, and
// zelva.gif a GIF whose frames (decoded by the browser, composited as shown)
// and their durations are those of `zelva-render ... out.gif`, for in-memory
// scripts and for scripts opened as files. Exit status 77 (skipped) without
// Chromium, puppeteer-core (npm ci --prefix web) or the web build.
// Usage: node export_test.mjs SITE_DIR ZELVA_RENDER SOURCE_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { closeBrowser, expectations, launchBrowser, openPage, pageFolder, puppeteerOrSkip } from './api_browser.mjs';
import { renderArguments } from './api_native.mjs';

const [siteDir, render, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = puppeteerOrSkip(path.join(sourceDir, 'web'), siteDir);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelva-export-test-'));
const { failures, expectEqual } = expectations();

function scratch(name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, Buffer.from(text, 'latin1'));
  return file;
}

const example = (name) => path.join(sourceDir, 'examples', name);
const golden = (name) => path.join(sourceDir, 'tests/tools/scripts', name);
// More colours than a GIF holds: the fixed palette.
const manyColours = scratch('many-colours.txt',
  Array.from({ length: 300 }, (_, i) => `p(3)c(${i % 256},${(i * 7) % 256},${(i * 13) % 256})f(2)r(7)`).join(''));
const empty = scratch('empty.txt', '');
const farAway = scratch('far.txt', 'p(1) f(2147483647) r(90) f(100) p(3) l(135) f(2000000000) p(2147483647) f(1)');

const svgCases = [
  ...[example('01-square.txt'), example('10-tree.txt'), golden('pens.txt'), golden('marker.txt'), farAway, empty]
    .flatMap((script) => [{}, { mark: true }].map((options) => ({ script, options }))),
  { script: golden('pens.txt'), options: { limit: 5, mark: true, background: false } },
  { script: example('12-colour-wheel.txt'), options: { limit: 100, mark: true } },
];
const gifCases = [
  { script: example('01-square.txt'), options: {} },
  { script: example('01-square.txt'), options: { mark: true, every: 1, delay: 120, hold: 0 } },
  { script: example('10-tree.txt'), options: { limit: 100, mark: true } },
  { script: example('16-dragon-curve.txt'), options: { every: 40 } },
  { script: golden('pens.txt'), options: { mark: true } },
  { script: manyColours, options: { every: 30 } },
  { script: empty, options: {} },
];

const label = (script, options) => `${path.relative(sourceDir, script)} ${JSON.stringify(options)}`;

// zelva-render's file for the script and options, as bytes.
function nativeFile(script, options, suffix) {
  const out = path.join(work, `out.${suffix}`);
  const args = renderArguments(options);
  if (options.background === false) args.push('--no-background');
  for (const name of ['every', 'delay', 'hold']) {
    if (options[name] !== undefined) args.push(`--${name}`, String(options[name]));
  }
  // A warning (more colours than a GIF holds) exits 1 with the file written.
  const run = spawnSync(render, [...args, script, out], { encoding: 'latin1' });
  if (run.status !== 0 && run.status !== 1) throw new Error(`zelva-render failed: ${run.stderr}`);
  return fs.readFileSync(out);
}

// In the page: the SVG, and every frame of a GIF as the browser shows it
// (the hash of its RGBA pixels) with its duration.
async function inPage(page, call, script, options, nativeGif) {
  return page.evaluate(async (callName, text, opts, native) => {
    const hash = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)))
      .map((b) => b.toString(16).padStart(2, '0')).join('');
    const framesOf = async (bytes) => {
      const decoder = new ImageDecoder({ data: bytes, type: 'image/gif' });
      await decoder.tracks.ready;
      await decoder.completed;
      const count = decoder.tracks.selectedTrack.frameCount;
      const canvas = new OffscreenCanvas(700, 700);
      const context = canvas.getContext('2d', { willReadFrequently: true });
      const frames = [];
      for (let i = 0; i < count; ++i) {
        const { image } = await decoder.decode({ frameIndex: i });
        context.clearRect(0, 0, 700, 700);
        context.drawImage(image, 0, 0);
        frames.push({ ms: image.duration / 1000, pixels: await hash(context.getImageData(0, 0, 700, 700).data) });
        image.close();
      }
      decoder.close();
      return frames;
    };
    const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
    const z = globalThis.zelva;
    if (callName === 'svg') {
      const file = await z.openFile(new Blob([bytes]));
      const fromFile = await file.svg(opts);
      const exported = await file.exportAs('svg', opts);
      file.close();
      const asBytes = z.exportAs('svg', bytes, opts);
      const latin1 = (array) => Array.from(array, (b) => String.fromCharCode(b)).join('');
      return { svg: z.svg(text, opts), fromFile, exported: latin1(exported.bytes), asBytes: latin1(asBytes.bytes),
               kind: [asBytes.name, asBytes.mediaType, asBytes.suffix, exported.mediaType] };
    }
    const gif = z.gif(bytes, opts);
    const file = await z.openFile(new Blob([bytes]));
    const fromFile = await file.gif(opts);
    file.close();
    return { frames: await framesOf(gif.bytes), exactColours: gif.exactColours,
             fileSame: (await hash(fromFile.bytes)) === (await hash(gif.bytes)),
             native: await framesOf(Uint8Array.from(native)) };
  }, call, fs.readFileSync(script, 'latin1'), options, nativeGif ? Array.from(nativeGif) : null);
}

async function checkSvg(page, { script, options }) {
  const expected = nativeFile(script, options, 'svg').toString('latin1');
  const actual = await inPage(page, 'svg', script, options);
  expectEqual(`svg ${label(script, options)}`, actual.svg, expected);
  expectEqual(`svg from a file ${label(script, options)}`, actual.fromFile, expected);
  expectEqual(`exportAs svg ${label(script, options)}`, [actual.asBytes, actual.exported], [expected, expected]);
  expectEqual(`exportAs svg's kind ${label(script, options)}`, actual.kind,
              ['svg', 'image/svg+xml', 'svg', 'image/svg+xml']);
}

async function checkGif(page, { script, options }) {
  const actual = await inPage(page, 'gif', script, options, nativeFile(script, options, 'gif'));
  expectEqual(`gif frames ${label(script, options)}`, actual.frames, actual.native);
  expectEqual(`gif has frames ${label(script, options)}`, actual.frames.length > 0, true);
  expectEqual(`gif from a file ${label(script, options)}`, actual.fileSame, true);
  expectEqual(`gif colours exact ${label(script, options)}`, actual.exactColours, script !== manyColours);
}

async function checkErrors(page) {
  const thrown = await page.evaluate(() => {
    const message = (call) => {
      try { call(); return null; } catch (error) { return error instanceof Error ? error.message : 'not an Error'; }
    };
    return [message(() => zelva.gif('f(1)', { every: 0 })), message(() => zelva.gif('f(1)', { delay: 655351 })),
            message(() => zelva.gif('f(1)', { hold: 1.5 })), message(() => zelva.svg('f(1)', { limit: 2 ** 31 })),
            message(() => zelva.exportAs('webp', 'f(1)'))];
  });
  expectEqual('export errors are one-line Error messages',
              thrown.map((m) => typeof m === 'string' && m.length > 0 && !m.includes('\n')), [true, true, true, true, true]);
}

const browser = await launchBrowser(puppeteer);
const folder = pageFolder(siteDir);
try {
  const { page, errors } = await openPage(browser, pathToFileURL(path.join(folder, 'api-test.html')).href);
  for (const svgCase of svgCases) await checkSvg(page, svgCase);
  for (const gifCase of gifCases) await checkGif(page, gifCase);
  await checkErrors(page);
  expectEqual('page errors', errors, []);
} finally {
  await closeBrowser(browser, { folders: [folder, work] });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(`${svgCases.length} SVGs, ${gifCases.length} GIFs compared: ${failures.length} failure(s)`);
process.exit(failures.length === 0 ? 0 : 1);
