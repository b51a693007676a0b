// What the command line answers for a script, for the interface tests to
// compare with: the picture (a 32-bit BMP, decoded here) and the trace of
// one `zelva-render --trace` run, and the lines of --check and --explain for
// the script copied to script.txt, as the interface names it.
import { execFileSync, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const kWidth = 700;
const kHeight = 700;
const kBmpHeaderBytes = 54;

// The options as zelva-render takes them.
export function renderArguments({ limit, mark } = {}) {
  const args = [];
  if (limit !== undefined) args.push('--limit', String(limit));
  if (mark) args.push('--mark');
  return args;
}

// A 32-bit BMP is rows bottom up, each pixel blue, green, red, unused:
// turned into rows top down of red, green, blue, 255.
export function bmpToRgba(bmp) {
  if (bmp.length !== kBmpHeaderBytes + kWidth * kHeight * 4) {
    throw new Error(`unexpected BMP size ${bmp.length}`);
  }
  const rgba = new Uint8Array(kWidth * kHeight * 4);
  for (let y = 0; y < kHeight; ++y) {
    const from = kBmpHeaderBytes + (kHeight - 1 - y) * kWidth * 4;
    for (let x = 0; x < kWidth; ++x) {
      const i = from + 4 * x;
      const o = (y * kWidth + x) * 4;
      rgba[o] = bmp[i + 2];
      rgba[o + 1] = bmp[i + 1];
      rgba[o + 2] = bmp[i];
      rgba[o + 3] = 255;
    }
  }
  return rgba;
}

export function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

const englishEnvironment = { ...process.env, LC_ALL: 'C', LANGUAGE: '', LANG: 'C' };

// The picture (as the hash of its RGBA bytes) and the trace of one render.
export function nativeRender(render, work, script, options) {
  const picture = path.join(work, 'picture.bmp');
  const trace = path.join(work, 'trace.txt');
  execFileSync(render, [...renderArguments(options), '--trace', trace, script, picture],
               { env: englishEnvironment, stdio: ['ignore', 'ignore', 'inherit'] });
  return {
    rgbaHash: sha256(bmpToRgba(fs.readFileSync(picture))),
    trace: fs.readFileSync(trace, 'latin1'),
  };
}

// The lines `zelva-render --check|--explain [--limit N] script.txt` prints
// in English or, with language 'cs', under a Czech locale: as Latin-1
// strings (one character a byte), or decoded as UTF-8 text.
export function nativeLearnerLines(render, work, script, mode, limit, { language = 'en', encoding = 'latin1' } = {}) {
  fs.copyFileSync(script, path.join(work, 'script.txt'));
  const args = [mode, ...(limit === undefined ? [] : ['--limit', String(limit)]), 'script.txt'];
  const env = language === 'en' ? englishEnvironment
    : { ...process.env, LC_ALL: 'cs_CZ.UTF-8', LANGUAGE: language, LANG: 'cs_CZ.UTF-8' };
  const run = spawnSync(render, args, { cwd: work, env, encoding: 'buffer', maxBuffer: 1 << 28 });
  if (run.error) throw run.error;
  if (run.status === 2) throw new Error(`${mode} failed for ${script}: ${run.stderr}`);
  const lines = (encoding === 'utf8' ? new TextDecoder().decode(run.stdout) : run.stdout.toString('latin1')).split('\n');
  lines.pop();
  return lines;
}
