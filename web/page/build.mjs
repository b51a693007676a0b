// Builds the page into one folder that works from file:// and from any static
// host: page.js (the editor, the page's code and the drawing core, bundled
// into one classic script, since browsers refuse module scripts from
// file://), index.html, page.css, and one small script per example, loaded
// only when the learner picks it so that the large ones cost nothing at start.
//
// Usage: node build.mjs --out DIR --api FILE --examples DIR
//   --api      the ES module that exports `zelva` (the drawing core)
import { build } from 'esbuild';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: { out: { type: 'string' }, api: { type: 'string' }, examples: { type: 'string' } },
});
for (const name of ['out', 'api', 'examples']) {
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

const exampleNames = writeExamples();
await build({
  entryPoints: [join(here, 'src', 'main.js')],
  bundle: true,
  format: 'iife',
  target: ['es2020'],
  minify: true,
  legalComments: 'linked',
  outfile: join(out, 'page.js'),
  alias: { 'zelva-api': resolve(options.api) },
  define: { ZELVA_EXAMPLE_NAMES: JSON.stringify(exampleNames) },
  logLevel: 'warning',
});
for (const file of ['index.html', 'page.css']) copyFileSync(join(here, file), join(out, file));
