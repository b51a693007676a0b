// zelva-render --batch on a class, for the tests that compare the page's
// grading with it: the class written to WORK/in, the batch run from inside
// it (so that its messages name the scripts "./NAME", as the page does),
// its summary.csv read back; models are files in WORK.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { renderArguments } from './api_native.mjs';

export const languageEnvironments = {
  en: { ...process.env, LC_ALL: 'C', LANGUAGE: '', LANG: 'C' },
  cs: { ...process.env, LC_ALL: 'cs_CZ.UTF-8', LANGUAGE: 'cs', LANG: 'cs_CZ.UTF-8' },
};

function batchArguments(work, options) {
  const args = [...renderArguments(options)];
  if (options.compare) args.push('--compare', path.join(work, options.compare));
  if (options.passAt !== undefined) args.push('--pass-at', String(options.passAt));
  if (options.align) args.push('--align');
  return args;
}

// learners: [[name bytes, script bytes]]. {csv} or {failed: the reason}.
export function nativeBatch(render, work, learners, options, env) {
  const inDir = path.join(work, 'in');
  const outDir = path.join(work, 'out');
  fs.rmSync(inDir, { recursive: true, force: true });
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(inDir);
  for (const [name, bytes] of learners) fs.writeFileSync(Buffer.concat([Buffer.from(inDir + '/'), name]), bytes);
  const run = spawnSync(render, ['--batch', '.', outDir, ...batchArguments(work, options)],
                        { cwd: inDir, encoding: 'utf8', env });
  if (!fs.existsSync(path.join(outDir, 'summary.csv'))) {
    return { failed: run.stderr.replace(/^zelva-render: /, '').replaceAll(work + '/', '').trim() };
  }
  return { csv: fs.readFileSync(path.join(outDir, 'summary.csv')) };
}

// The seconds column differs from run to run: blanked (the fifth cell,
// after four of which only the first, the name, may be quoted). By lines, so
// that a difference shows where it is.
export function withoutSeconds(csv, separator) {
  const name = '(?:"(?:[^"]|"")*"|[^"SEP\\r\\n]*)'.replace('SEP', separator);
  const seconds = new RegExp(`^(${name}(?:SEP[^SEP]*){3}SEP)[^SEP]*`.replaceAll('SEP', separator), 'mu');
  return Buffer.from(csv).toString('utf8').split('\r\n').map((line) => line.replace(seconds, '$1'));
}

// Every line of two summary.csv files the same but for the seconds.
export function expectSameTable(expectEqual, what, pageCsv, nativeCsv, separator) {
  const pageLines = withoutSeconds(pageCsv, separator);
  const nativeLines = withoutSeconds(nativeCsv, separator);
  nativeLines.forEach((line, i) => expectEqual(`summary.csv ${what} line ${i}`, pageLines[i], line));
  expectEqual(`summary.csv ${what} lines`, pageLines.length, nativeLines.length);
}
