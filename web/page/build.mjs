// Builds the page into the folder that holds the drawing core (zelva.js, a
// classic script that defines `zelva`), so that the folder works from file://
// and from any static host: page.js (the editor and the page's code, bundled
// into one classic script, since browsers refuse module scripts from
// file://), index.html, page.css, and one small script per example, loaded
// only when the learner picks it so that the large ones cost nothing at start.
//
// Usage: node build.mjs --out DIR --examples DIR --guide MD [--stand-in-core FILE]
//   --guide           the learners' guide (docs/learners.md), written as learners.html
// It also writes what makes the folder an app (app-files.mjs): icons, the
// manifest and the guide; the service worker is written after every build.
//   --stand-in-core   copied to DIR/zelva.js, for trying the page without the core's build
import { build } from 'esbuild';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { writeAppFiles } from './app-files.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: {
    out: { type: 'string' }, examples: { type: 'string' }, guide: { type: 'string' },
    'stand-in-core': { type: 'string' },
  },
});
for (const name of ['out', 'examples', 'guide']) {
  if (!options[name]) {
    console.error(`build.mjs: --${name} is missing`);
    process.exit(2);
  }
}
const out = resolve(options.out);
mkdirSync(join(out, 'examples'), { recursive: true });

// Each example becomes examples/NAME.js, which hands its bytes (as Latin-1
// code units, one per byte) to the page; the list of names is bundled.
function writeExamples() {
  const names = readdirSync(options.examples)
    .filter((file) => /^\d.*\.txt$/.test(file))
    .sort()
    .map((file) => basename(file, '.txt'));
  for (const name of names) {
    const text = readFileSync(join(options.examples, `${name}.txt`)).toString('latin1');
    const call = `zelvaExampleLoaded(${JSON.stringify(name)}, ${JSON.stringify(text)});\n`;
    writeFileSync(join(out, 'examples', `${name}.js`), call);
  }
  return names;
}

// licences.txt: the licence of every npm package bundled into page.js and class.js.
function writeLicences(metafile) {
  const packages = new Set(Object.keys(metafile.inputs)
    .map((input) => /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(input)?.[1]).filter(Boolean));
  const modules = join(here, '..', 'node_modules');
  const texts = [...packages].sort().map((name) => {
    const folder = join(modules, name);
    const file = readdirSync(folder).find((entry) => /^licen[cs]e/i.test(entry));
    const { version, license } = JSON.parse(readFileSync(join(folder, 'package.json'), 'utf8'));
    const text = file ? readFileSync(join(folder, file), 'utf8') : `${license}\n`;
    return `${name} ${version} (${license})\n\n${text.trim()}\n`;
  });
  writeFileSync(join(out, 'licences.txt'),
    `page.js and class.js bundle these packages from npm:\n\n${texts.join('\n---\n\n')}`);
}

const exampleNames = writeExamples();
const bundled = await build({
  entryPoints: [join(here, 'src', 'main.js')],
  bundle: true,
  format: 'iife',
  target: ['es2020'],
  minify: true,
  legalComments: 'none',  // the packages' licences go to licences.txt in full
  outfile: join(out, 'page.js'),
  define: {
    ZELVA_EXAMPLE_NAMES: JSON.stringify(exampleNames),
  },
  metafile: true,
  logLevel: 'warning',
});
// The class view, a second page in the same folder: class.js.
const classView = await build({
  entryPoints: [join(here, 'src', 'class-main.js')],
  bundle: true,
  format: 'iife',
  target: ['es2020'],
  minify: true,
  legalComments: 'none',
  outfile: join(out, 'class.js'),
  metafile: true,
  logLevel: 'warning',
});
writeLicences({ inputs: { ...bundled.metafile.inputs, ...classView.metafile.inputs } });
for (const file of ['index.html', 'page.css', 'class.html', 'class.css']) copyFileSync(join(here, file), join(out, file));
if (options['stand-in-core']) copyFileSync(options['stand-in-core'], join(out, 'zelva.js'));
writeAppFiles(out, { guide: options.guide });
