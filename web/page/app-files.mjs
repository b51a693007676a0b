// The files that make the page an app, written by build.mjs beside it: the
// icons (drawn here, as PNG), the web app manifest, the learners' guide as
// a page of its own, and the service worker with the list of the files it
// keeps for use without the network (written last, once the folder is whole).
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { marked } from 'marked';

const green = [28, 110, 61];
const shell = [255, 255, 255];

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; bit += 1) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// An RGBA PNG of size × size, each pixel from colour(x, y) in 0..1 units.
function png(size, colour) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y += 1) {
    for (let x = 0; x < size; x += 1) {
      const at = y * (size * 4 + 1) + 1 + x * 4;
      rows.set(colour((x + 0.5) / size, (y + 0.5) / size), at);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const inEllipse = (x, y, cx, cy, rx, ry) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;

// A turtle seen from above, facing up, within `room` (the share of the icon
// it may use: a maskable icon keeps it inside the middle 80 %).
function turtleAt(x, y, room) {
  const u = 0.5 + (x - 0.5) / room;
  const v = 0.5 + (y - 0.5) / room;
  const legs = [[0.3, 0.36], [0.7, 0.36], [0.3, 0.72], [0.7, 0.72]];
  return inEllipse(u, v, 0.5, 0.56, 0.25, 0.3) || inEllipse(u, v, 0.5, 0.2, 0.1, 0.11)
    || legs.some(([lx, ly]) => inEllipse(u, v, lx, ly, 0.09, 0.07)) || (u > 0.47 && u < 0.53 && v > 0.8 && v < 0.92);
}

function icon(size, { maskable }) {
  return png(size, (x, y) => {
    const inside = maskable || inEllipse(x, y, 0.5, 0.5, 0.5, 0.5);
    if (!inside) return [0, 0, 0, 0];
    return [...(turtleAt(x, y, maskable ? 0.7 : 0.85) ? shell : green), 255];
  });
}

function writeIcons(out) {
  mkdirSync(join(out, 'icons'), { recursive: true });
  writeFileSync(join(out, 'icons', 'icon-192.png'), icon(192, { maskable: false }));
  writeFileSync(join(out, 'icons', 'icon-512.png'), icon(512, { maskable: false }));
  writeFileSync(join(out, 'icons', 'icon-maskable-512.png'), icon(512, { maskable: true }));
}

function writeManifest(out) {
  const manifest = {
    name: 'zelva – turtle graphics', short_name: 'zelva', id: './', start_url: './index.html', scope: './',
    display: 'standalone', background_color: '#f4f6f3', theme_color: '#1c6e3d',
    description: 'Write a turtle script, draw it, and follow the turtle move by move.',
    icons: [
      { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: 'icons/icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  };
  writeFileSync(join(out, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
}

// The learners' guide (docs/learners.md) as a page that needs nothing else.
function writeGuide(out, guide) {
  const html = marked.parse(readFileSync(guide, 'utf8'));
  writeFileSync(join(out, 'learners.html'), `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; img-src 'self' file:">
<title>zelva for learners</title>
<style>
body { font-family: system-ui, "DejaVu Sans", sans-serif; max-width: 48rem; margin: 1rem auto; padding: 0 1rem; line-height: 1.5; color: #1d2327; }
code, pre { font-family: "DejaVu Sans Mono", ui-monospace, monospace; }
pre { background: #f4f6f3; padding: 0.5rem; overflow: auto; }
table { border-collapse: collapse; } th, td { border: 1px solid #c3c9c2; padding: 0.25rem 0.5rem; text-align: left; }
</style>
</head>
<body>
${html}</body>
</html>
`);
}

// Files larger than this are kept when first used, not at the first visit
// (the large examples), so that a visit stays within the page's budget.
const keptAtOnce = 16 << 10;

// The class view's files, its own core among them: a learner never opens
// them, so they are kept when the class view is first opened, not at once.
const classView = ['class.html', 'class.js', 'class.css', 'zelva-class.js'];

// The service worker: on its first visit it keeps the page's files (all but
// the large examples, which are kept once chosen, and the class view's) in a
// cache named after their contents, so that a new build replaces the old
// cache as a whole.
function writeServiceWorker(out) {
  const files = readdirSync(out, { recursive: true }).map(String)
    .filter((name) => statSync(join(out, name)).isFile() && name !== 'sw.js' && name !== 'licences.txt').sort();
  const hash = createHash('sha256');
  for (const name of files) hash.update(name).update(readFileSync(join(out, name)));
  const version = hash.digest('hex').slice(0, 16);
  const large = (name) => statSync(join(out, name)).size > keptAtOnce && name.startsWith('examples/');
  const atOnce = files.filter((name) => !large(name) && !classView.includes(name));
  const template = readFileSync(join(import.meta.dirname, 'sw.js'), 'utf8');
  writeFileSync(join(out, 'sw.js'), template.replace('ZELVA_CACHE_VERSION', JSON.stringify(`zelva-${version}`))
    .replace('ZELVA_CACHED_FILES', JSON.stringify(atOnce))
    .replace('ZELVA_KEPT_WHEN_OPENED', JSON.stringify({ 'class.html': classView })));
}

export function writeAppFiles(out, { guide }) {
  writeIcons(out);
  writeManifest(out);
  writeGuide(out, guide);
}

// `node app-files.mjs --service-worker DIR`: run after every build, as the
// folder's files (the core's among them) may change without the page's.
if (process.argv[2] === '--service-worker') writeServiceWorker(process.argv[3]);
