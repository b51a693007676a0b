// The JavaScript interface of the zelva core (see README.md beside this
// file). The build appends it to the module's loader (ZelvaCore), so that
// one classic script defines `zelva` on the global object: a classic script
// loads from file:// too, where a browser refuses module scripts.
(function zelvaInterface(root, loadCore) {
  'use strict';

  // The picture's size, as the core has it (src/canvas/picture_size.h).
  let kWidth = 0;
  let kHeight = 0;
  let kDefaultLimit = 0;  // the core's (src/scripts/script_session.h)
  const kMostInt32 = 2147483647;

  let core = null;

  const ready = loadCore({
    // The core prints nothing of its own; whatever it would is a fault.
    print: (text) => console.warn('zelva core:', text),
    printErr: (text) => console.warn('zelva core:', text),
  }).then((module) => {
    core = module;
    kWidth = module._zelva_picture_width();
    kHeight = module._zelva_picture_height();
    kDefaultLimit = module._zelva_default_limit();
    return zelva;
  });

  function loaded() {
    if (core === null) throw new Error('zelva is not ready yet: await zelva.ready first');
    return core;
  }

  // The learners' core (zelva.js) has no comparison or grading: those are
  // in the class view's (zelva-class.js), which is otherwise the same.
  const canGrade = () => typeof loaded()._zelva_grade === 'function';
  function grading(call) {
    if (!canGrade()) {
      throw new Error('zelva.' + call + ' is not in this core (zelva.js, the learners\' core): ' +
                      'load zelva-class.js, the class view\'s core, to compare and grade');
    }
    return core;
  }

  // A script is bytes: a Uint8Array, or a string whose every code unit is
  // one byte (0 to 255), as a file read as Latin-1 gives.
  function scriptBytes(script) {
    if (script instanceof Uint8Array) return script;
    if (typeof script !== 'string') {
      throw new Error('a script is a string of Latin-1 code units or a Uint8Array');
    }
    const bytes = new Uint8Array(script.length);
    for (let i = 0; i < script.length; ++i) {
      const unit = script.charCodeAt(i);
      if (unit > 255) {
        throw new Error('the script has U+' + unit.toString(16).toUpperCase().padStart(4, '0') +
                        ' at index ' + i + ', which is no byte: give UTF-8 text as a Uint8Array ' +
                        '(new TextEncoder().encode(text))');
      }
      bytes[i] = unit;
    }
    return bytes;
  }

  // What --limit N says; undefined or null when not given.
  function limitOf(options) {
    const limit = options == null ? undefined : options.limit;
    if (limit === undefined || limit === null) return { value: kDefaultLimit, given: false };
    if (!Number.isInteger(limit) || limit < -kMostInt32 - 1 || limit > kMostInt32) {
      throw new Error('limit must be a 32-bit signed integer, got ' + String(limit));
    }
    return { value: limit, given: true };
  }

  function drawArguments(options) {
    const limit = limitOf(options);
    const mark = options != null && Boolean(options.mark);
    return [limit.value, limit.given ? 1 : 0, mark ? 1 : 0];
  }

  // A GIF keeps a frame's delay in hundredths of a second, in 16 bits.
  const kLongestDelayMs = 655350;

  // What zelva-render's --every, --delay and --hold say; -1 when not given.
  function gifTiming(options, name, least, most) {
    const value = options == null ? undefined : options[name];
    if (value === undefined || value === null) return -1;
    if (!Number.isInteger(value) || value < least || value > most) {
      throw new Error(name + ' must be a whole number from ' + least + ' to ' + most + ', got ' +
                      String(value));
    }
    return value;
  }

  // The files the core writes whole (zelva-render's format table has the
  // same): [{name, mediaType, suffix}], read once from the core.
  let exportList = null;
  function exportFormats() {
    if (exportList === null) {
      const module = loaded();
      const at = module._zelva_export_formats();
      const end = module.HEAPU8.indexOf(0, at);
      exportList = Object.freeze(latin1(module.HEAPU8.subarray(at, end)).split('\n').filter((line) => line)
        .map((line) => {
          const [name, mediaType, suffix] = line.split(' ');
          return Object.freeze({ name, mediaType, suffix });
        }));
    }
    return exportList;
  }

  function exportArguments(name, options) {
    const index = exportFormats().findIndex((format) => format.name === name);
    if (index < 0) {
      throw new Error('format must be one of ' + exportFormats().map((f) => f.name).join(', ') + ', got ' +
                      String(name));
    }
    const background = options == null || options.background === undefined || Boolean(options.background);
    return [index, ...drawArguments(options), background ? 1 : 0];
  }

  function exportAnswer(name, bytes) {
    return { ...exportFormats().find((format) => format.name === name), bytes };
  }

  function gifArguments(options) {
    return [...drawArguments(options), gifTiming(options, 'every', 1, kMostInt32),
            gifTiming(options, 'delay', 0, kLongestDelayMs), gifTiming(options, 'hold', 0, kLongestDelayMs)];
  }

  function gifAnswer(module) {
    const at = module._zelva_bytes();
    return { bytes: new Uint8Array(module.HEAPU8.subarray(at, at + module._zelva_bytes_size())),
             exactColours: module.HEAP32[module._zelva_moves() / 4] !== 0 };
  }

  function latin1(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return text;
  }

  function resultText(module) {
    const at = module._zelva_result();
    return latin1(module.HEAPU8.subarray(at, at + module._zelva_result_size()));
  }

  // The learners' records come as JSON in UTF-8.
  function resultRecords(module) {
    const at = module._zelva_result();
    return JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(at, at + module._zelva_result_size())));
  }

  // The languages the core words its messages in: 'en' and those of its catalogues.
  let languageCodes = null;
  function languages() {
    if (languageCodes === null) {
      const module = loaded();
      const at = module._zelva_languages();
      const end = module.HEAPU8.indexOf(0, at);
      languageCodes = Object.freeze(latin1(module.HEAPU8.subarray(at, end)).split(' '));
    }
    return languageCodes;
  }

  // The core's number for options.language; English when not given.
  function languageOf(options) {
    const language = options == null || options.language == null ? 'en' : options.language;
    const index = languages().indexOf(language);
    if (index < 0) throw new Error('language must be one of ' + languages().join(', ') + ', got ' + String(language));
    return index;
  }

  // Gives the core the script, runs `call`, and throws its reason when it fails.
  function run(script, call) {
    const module = loaded();
    if (!encodedIntoCore(module, script)) {
      const bytes = scriptBytes(script);
      module.HEAPU8.set(bytes, module._zelva_input(bytes.length));
    }
    if (call(module) !== 0) throw new Error(resultText(module));
    return module;
  }

  // ASCII text is its own UTF-8, which the browser encodes straight into the
  // core's input, in half the time of scriptBytes's loop and with no copy
  // beside it. True when every code unit gave one byte; otherwise
  // scriptBytes gives the input again.
  function encodedIntoCore(module, script) {
    if (typeof script !== 'string') return false;
    const at = module._zelva_input(script.length);
    const encoded = new TextEncoder().encodeInto(script, module.HEAPU8.subarray(at, at + script.length));
    return encoded.read === script.length && encoded.written === script.length;
  }

  function linesOf(text) {
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    return lines;
  }

  function rgbaAt(module, at) {
    return new Uint8ClampedArray(module.HEAPU8.subarray(at, at + kWidth * kHeight * 4));
  }

  function render(script, options) {
    const module = run(script, (m) => m._zelva_render(...drawArguments(options)));
    return { width: kWidth, height: kHeight, rgba: rgbaAt(module, module._zelva_rgba()),
             opaque: true };
  }

  function trace(script, options) {
    return resultText(run(script, (m) => m._zelva_trace(...drawArguments(options))));
  }

  function resultBytes(module) {
    const at = module._zelva_result();
    return new Uint8Array(module.HEAPU8.subarray(at, at + module._zelva_result_size()));
  }

  // The file zelva-render writes in a format the core writes whole.
  function exportAs(name, script, options) {
    return exportAnswer(name, resultBytes(run(script, (m) => m._zelva_export(...exportArguments(name, options)))));
  }

  function svg(script, options) {
    return latin1(exportAs('svg', script, options).bytes);
  }

  function gif(script, options) {
    return gifAnswer(run(script, (m) => m._zelva_gif(...gifArguments(options))));
  }

  // The description's sentences, its whole text, and the one that tells the
  // last move ("Move 3: a line 100 long to the right, to 450, 350."), or ''.
  function descriptionOf({ sentences, move }) {
    return { sentences, text: sentences.join(' '), move };
  }

  function describeArguments(options) {
    return [...drawArguments(options), languageOf(options)];
  }

  function describe(script, options) {
    return descriptionOf(resultRecords(run(script, (m) => m._zelva_describe(...describeArguments(options)))));
  }

  // A share in percent, as the batch's comparison has it: all of nothing is 100.
  function percent(part, whole) {
    return whole === 0 ? 100 : 100 * part / whole;
  }

  // The script's drawing against the model script's, both with the same
  // limit and mark, as zelva-render --batch --compare MODEL finds it.
  function compare(script, model, options) {
    const module = grading('compare');
    const modelBytes = scriptBytes(model);
    module.HEAPU8.set(modelBytes, module._zelva_model_input(modelBytes.length));
    const answer = resultRecords(run(script, (m) => m._zelva_compare(...drawArguments(options), languageOf(options))));
    const modelInkMatchedPercent = percent(answer.modelInkMatched, answer.modelInk);
    const scriptInkMatchedPercent = percent(answer.scriptInkMatched, answer.scriptInk);
    return { ...answer, modelInkMatchedPercent, scriptInkMatchedPercent,
             matchPercent: Math.min(modelInkMatchedPercent, scriptInkMatchedPercent),
             diff: { width: kWidth, height: kHeight, rgba: rgbaAt(module, module._zelva_rgba()), opaque: true } };
  }

  // A file's name as bytes: a string is taken as UTF-8, a Uint8Array as it is
  // (a name that is not UTF-8, as a folder on the disk may hold).
  function nameBytes(name) {
    if (name instanceof Uint8Array) return name;
    if (typeof name !== 'string') throw new Error('a file name is a string or a Uint8Array');
    return new TextEncoder().encode(name);
  }

  // The batch takes a folder's scripts in the order of their names' bytes.
  function byNameBytes(a, b) {
    const length = Math.min(a.nameBytes.length, b.nameBytes.length);
    for (let i = 0; i < length; ++i) {
      if (a.nameBytes[i] !== b.nameBytes[i]) return a.nameBytes[i] - b.nameBytes[i];
    }
    return a.nameBytes.length - b.nameBytes.length;
  }

  function nameCore(module, bytes) {
    module.HEAPU8.set(bytes, module._zelva_name_input(bytes.length));
  }

  // --pass-at PERCENT; the batch's 100 when not given.
  function passAtOf(options) {
    if (options.passAt != null && options.model == null) throw new Error('passAt needs a model to compare with');
    const passAt = options.passAt == null ? 100 : options.passAt;
    if (typeof passAt !== 'number' || !(passAt >= 0 && passAt <= 100)) {
      throw new Error('passAt must be a percent from 0 to 100, got ' + String(passAt));
    }
    return passAt;
  }

  // --align: 1 when the pictures are moved onto the model's ink.
  function alignOf(options) {
    if (options.align && options.model == null) throw new Error('align needs a model to compare with');
    return options.align ? 1 : 0;
  }

  // A cell of summary.csv as a spreadsheet reads it: without its quotes.
  function cellText(cell) {
    return cell.startsWith('"') ? cell.slice(1, -1).replaceAll('""', '"') : cell;
  }

  // A PNG's pixels as the browser decodes them, untouched by colour
  // management: the web core has no PNG codec of its own.
  async function pngPixels(name, bytes) {
    try {
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                             { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height,
               rgba: new Uint8Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer) };
    } catch (failure) {
      throw new Error('Cannot read picture ' + name + ': not a PNG picture');
    }
  }

  // The model every script is compared with, read or drawn once; none without one.
  async function gradingModel(module, model, options) {
    let answer;
    if (model == null) {
      answer = module._zelva_grade_model(0, ...drawArguments(options));
    } else {
      const name = nameBytes(model.name);
      const bytes = scriptBytes(model.bytes);
      const png = /\.png$/i.test(new TextDecoder().decode(name)) ? await pngPixels(model.name, bytes) : null;
      const input = png ? png.rgba : bytes;
      nameCore(module, name);
      module.HEAPU8.set(input, module._zelva_model_input(input.length));
      answer = png ? module._zelva_grade_model_rgba(png.width, png.height)
                   : module._zelva_grade_model(1, ...drawArguments(options));
    }
    if (answer !== 0) throw new Error(resultText(module));
  }

  // Each script graded as zelva-render --batch IN OUT [--compare MODEL]
  // grades a folder of them: {rows, csv}, a row per script in the batch's
  // order (its summary.csv's columns, by name, as a spreadsheet reads them,
  // `passed`, and `differenceLine`, the script's line where it first parts
  // from the model, or null), and csv, summary.csv's bytes in options.language.
  // The start of summary.csv and its column names.
  function gradeHead(module, withModel, language, align) {
    if (module._zelva_grade_head(withModel, language, align) !== 0) throw new Error(resultText(module));
    const head = resultBytes(module);
    return { head, header: new TextDecoder().decode(head).replace(/^\uFEFF/, '').trimEnd().split(/[,;]/) };
  }

  // One script graded against the model given last: its row, its line of
  // summary.csv, and with `pictures` its picture and diff picture.
  function gradeOne(module, file, opts, header, pictures) {
    nameCore(module, nameBytes(file.name));
    const answer = resultRecords(run(file.bytes, (m) => m._zelva_grade(...drawArguments(opts), passAtOf(opts), languageOf(opts), alignOf(opts))));
    const row = Object.fromEntries(header.map((name, i) => [name, cellText(answer.cells[i])]));
    const graded = { row: { ...row, passed: answer.passed, differenceLine: answer.differenceLine ?? null }, line: new TextEncoder().encode(answer.line) };
    if (pictures && answer.status === 'rendered') {
      graded.picture = { width: kWidth, height: kHeight, rgba: rgbaAt(module, module._zelva_rgba()) };
      const at = module._zelva_bytes();
      const diff = module.HEAPU8.slice(at, at + module._zelva_bytes_size());
      graded.diff = diff.length > 0 ? { width: kWidth, height: kHeight, rgba: diff } : null;
    }
    return graded;
  }

  function joined(parts) {
    const all = new Uint8Array(parts.reduce((total, part) => total + part.length, 0));
    parts.reduce((at, part) => { all.set(part, at); return at + part.length; }, 0);
    return all;
  }

  function inBatchOrder(files) {
    return Array.from(files, (file) => ({ ...file, nameBytes: nameBytes(file.name) })).sort(byNameBytes);
  }

  async function grade(files, options) {
    const opts = options || {};
    const module = grading('grade');
    passAtOf(opts);
    await gradingModel(module, opts.model, opts);
    const { head, header } = gradeHead(module, opts.model == null ? 0 : 1, languageOf(opts), alignOf(opts));
    const graded = inBatchOrder(files).map((file) => gradeOne(module, file, opts, header, false));
    return { rows: graded.map((one) => one.row), csv: joined([head, ...graded.map((one) => one.line)]) };
  }

  // A worker that grades one script at a time against the model it was
  // given, with the whole interface in it; its pictures come back as PNGs.
  function gradeWorker(root) {
    let model = null;
    const png = async (picture) => {
      if (picture == null) return null;
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(picture.rgba.buffer), picture.width), 0, 0);
      return canvas.convertToBlob({ type: 'image/png' });
    };
    root.onmessage = async ({ data }) => {
      try {
        const z = await root.zelva.ready;
        if (data.op === 'model') {
          model = data.options;
          await z.gradeModel(model);
          root.postMessage({ id: data.id, value: null });
          return;
        }
        const graded = z.gradeOne(data.file, model);
        const [picture, diff] = await Promise.all([png(graded.picture), png(graded.diff)]);
        root.postMessage({ id: data.id, value: { row: graded.row, line: graded.line, picture, diff } });
      } catch (error) {
        root.postMessage({ id: data.id, failure: String(error && error.message || error) });
      }
    };
  }

  let gradeWorkerUrl = null;
  function newGradeWorker() {
    if (gradeWorkerUrl === null) {
      const source = 'var ZelvaCore = (() => { var _scriptDir; return (' + loadCore.toString() + '); })();\n' +
                     '(' + zelvaInterface.toString() + ')(self, ZelvaCore);\n' +
                     '(' + gradeWorker.toString() + ')(self);\n';
      gradeWorkerUrl = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    }
    return new Worker(gradeWorkerUrl);
  }

  // One worker of a class's grading: a call at a time, model first.
  function grader(options) {
    const worker = newGradeWorker();
    let pending = null;
    worker.onmessage = ({ data }) => {
      const call = pending;
      pending = null;
      if (data.failure !== undefined) call.reject(new Error(data.failure));
      else call.resolve(data.value);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (pending) pending.reject(new Error('a grading worker failed: ' + (event.message || 'unknown error')));
      pending = null;
    };
    const post = (message) => new Promise((resolve, reject) => {
      pending = { resolve, reject };
      worker.postMessage({ id: 1, ...message });
    });
    const ready = post({ op: 'model', options });
    return { ready, grade: (file) => post({ op: 'grade', file }), end: () => worker.terminate() };
  }

  // The class graded in `workers` background workers (the machine's cores
  // unless told), each holding one script at a time: {done, stop}. `done`
  // resolves to grade's {rows, csv}, each row with `picture` and `diff` as
  // PNG Blobs (diff null without a model); onRow(row, graded, total) is
  // told each row as it comes. A script still drawing after `timeout`
  // seconds is stopped and marked as the batch marks it; stop() ends all
  // and `done` rejects.
  function gradeInBackground(files, options, { workers, timeout, onRow } = {}) {
    const opts = options || {};
    const module = grading('gradeInBackground');
    passAtOf(opts);
    const withModel = opts.model == null ? 0 : 1;
    const language = languageOf(opts);
    const align = alignOf(opts);
    const { head } = gradeHead(module, withModel, language, align);
    const scripts = inBatchOrder(files);
    const results = new Array(scripts.length);
    const count = Math.max(1, Math.min(scripts.length, workers || navigator.hardwareConcurrency || 2));
    const running = new Set();
    let next = 0;
    let finished = 0;
    let stopped = false;
    let fail;
    const stoppedRow = (file, seconds) => {
      nameCore(module, file.nameBytes);
      if (module._zelva_grade_stopped(seconds, timeout, withModel, language, align) !== 0) throw new Error(resultText(module));
      const answer = resultRecords(module);
      const { header } = gradeHead(module, withModel, language, align);
      const row = Object.fromEntries(header.map((name, i) => [name, cellText(answer.cells[i])]));
      return { row: { ...row, passed: false, differenceLine: null, picture: null, diff: null }, line: new TextEncoder().encode(answer.line) };
    };
    async function work() {
      let one = grader(opts);
      running.add(one);
      try {
        await one.ready;
        while (!stopped && next < scripts.length) {
          const index = next++;
          const file = scripts[index];
          const started = performance.now();
          let timer = null;
          const late = timeout > 0 ? new Promise((resolve) => { timer = setTimeout(resolve, timeout * 1000, 'late'); }) : null;
          const answer = await (late ? Promise.race([one.grade(file), late]) : one.grade(file));
          clearTimeout(timer);
          if (stopped) return;
          if (answer === 'late') {
            one.end();
            running.delete(one);
            results[index] = stoppedRow(file, (performance.now() - started) / 1000);
            one = grader(opts);
            running.add(one);
            await one.ready;
          } else {
            results[index] = { row: { ...answer.row, picture: answer.picture, diff: answer.diff }, line: answer.line };
          }
          finished += 1;
          if (onRow) onRow(results[index].row, finished, scripts.length);
        }
      } finally {
        one.end();
        running.delete(one);
      }
    }
    const done = new Promise((resolve, reject) => {
      fail = reject;
      Promise.all(Array.from({ length: count }, work)).then(() => {
        if (stopped) return;
        resolve({ rows: results.map((one) => one.row), csv: joined([head, ...results.map((one) => one.line)]) });
      }, (error) => { stop(); reject(error); });
    });
    function stop() {
      if (stopped) return;
      stopped = true;
      for (const one of running) one.end();
      running.clear();
      fail(new Error('stopped'));
    }
    return { done, stop };
  }

  // For the grading worker: the model read once, then one script at a time.
  async function gradeModel(options) {
    await gradingModel(grading('gradeModel'), options.model, options);
  }
  function gradeOneAsAsked(file, options) {
    const module = grading('gradeOne');
    const { header } = gradeHead(module, options.model == null ? 0 : 1, languageOf(options), alignOf(options));
    return gradeOne(module, file, options, header, true);
  }

  function checkArguments(options) {
    return [limitOf(options).value, languageOf(options)];
  }

  function check(script, options) {
    return linesOf(resultText(run(script, (m) => m._zelva_check(...checkArguments(options)))));
  }

  function checkRecords(script, options) {
    return resultRecords(run(script, (m) => m._zelva_check_records(...checkArguments(options))));
  }

  // At most this many lines of the explanation; 0 for every line.
  function mostLinesOf(options) {
    const lines = options == null ? undefined : options.lines;
    if (lines === undefined || lines === null) return 0;
    if (!Number.isInteger(lines) || lines < 1 || lines > kMostInt32) {
      throw new Error('lines must be a whole number from 1 to ' + kMostInt32 + ', got ' + String(lines));
    }
    return lines;
  }

  function explainArguments(options) {
    return [limitOf(options).value, mostLinesOf(options), languageOf(options)];
  }

  function explain(script, options) {
    return linesOf(resultText(run(script, (m) => m._zelva_explain(...explainArguments(options)))));
  }

  function explainRecords(script, options) {
    return resultRecords(run(script, (m) => m._zelva_explain_records(...explainArguments(options))));
  }

  function drawing(script, options) {
    const module = run(script, (m) => m._zelva_drawing_start(...drawArguments(options)));
    const id = module.HEAP32[module._zelva_moves() / 4];
    let disposed = false;
    const alive = () => {
      if (disposed) throw new Error('this drawing has been disposed of');
      return loaded();
    };
    return {
      advance(n) {
        const m = alive();
        if (typeof n !== 'number' || !(n >= 1)) {
          throw new Error('advance(n) needs a number of moves of at least 1, got ' + String(n));
        }
        const moves = m._zelva_drawing_advance(id, Math.min(Math.floor(n), kMostInt32));
        return { moves, done: m._zelva_drawing_done(id) !== 0 };
      },
      rgba() {
        const m = alive();
        return rgbaAt(m, m._zelva_drawing_rgba(id));
      },
      dispose() {
        if (disposed) return;
        disposed = true;
        loaded()._zelva_drawing_dispose(id);
      },
    };
  }

  // The core in a worker, on a File: the worker reads the file a block at a
  // time as the core asks for it (a worker can read a file synchronously), so
  // that a script of any size costs a block of memory. Its source is this
  // function's text, run in a worker made from a Blob: a page opened from
  // file:// cannot start a worker from a file. It refers to nothing outside.
  function scriptFileWorker(loadCore) {
    const kFrameMs = 33;  // the least drawing time between two pictures of a growing drawing
    const ready = loadCore({
      print: (text) => console.warn('zelva core:', text),
      printErr: (text) => console.warn('zelva core:', text),
    });
    let fileName = '';

    function latin1(bytes) {
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      }
      return text;
    }

    function resultText(module) {
      const at = module._zelva_result();
      return latin1(module.HEAPU8.subarray(at, at + module._zelva_result_size()));
    }

    function resultRecords(module) {
      const at = module._zelva_result();
      return JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(at, at + module._zelva_result_size())));
    }

    // A file changed or removed on the disk after it was picked is refused
    // by the browser, which says little more than that.
    function failureOf(module) {
      const failure = module.pageFileFailure;
      if (failure) {
        const gone = failure.name === 'NotReadableError' || failure.name === 'NotFoundError';
        return 'Cannot read file ' + (fileName || 'script.txt') + ': ' +
               (gone ? 'it was changed or removed after it was opened; open it again'
                     : String(failure.message || failure));
      }
      return resultText(module);
    }

    function answered(module, status) {
      if (status !== 0) throw new Error(failureOf(module));
      return module;
    }

    function rgbaAt(module, at) {
      const bytes = module._zelva_picture_width() * module._zelva_picture_height() * 4;
      return new Uint8ClampedArray(module.HEAPU8.subarray(at, at + bytes));
    }

    // Posts the picture whenever kFrameMs of drawing have passed, and asks
    // the core to call again after about that much more drawing.
    function growing(module, id) {
      let shownAt = performance.now();
      let askedAt = shownAt;
      let askedMoves = 0;
      return (at, moves) => {
        const now = performance.now();
        if (now - shownAt >= kFrameMs || askedMoves === 0) {
          const rgba = rgbaAt(module, at);
          self.postMessage({ id, frame: { rgba, moves } }, [rgba.buffer]);
          shownAt = performance.now();
        }
        const perMs = (moves - askedMoves) / Math.max(now - askedAt, 0.01);
        askedAt = now;
        askedMoves = moves;
        return Math.max(1, Math.min(2147483647, Math.ceil(perMs * kFrameMs)));
      };
    }

    const operations = {
      open(module, file) {
        fileName = file.name || '';
        module.pageFile = file;
        module._zelva_use_page_file();
        return file.size;
      },
      size: (module) => module.pageFile.size,
      render(module, args) {
        return rgbaAt(module, answered(module, module._zelva_render(...args))._zelva_rgba());
      },
      draw(module, args, id) {
        module.pageFrame = growing(module, id);
        const rgba = rgbaAt(module, answered(module, module._zelva_render_growing(...args, 1))._zelva_rgba());
        module.pageFrame = null;
        return { rgba, moves: module.HEAP32[module._zelva_moves() / 4] };
      },
      trace: (module, args) => resultText(answered(module, module._zelva_trace(...args))),
      exportAs(module, args) {
        const at = answered(module, module._zelva_export(...args))._zelva_result();
        return new Uint8Array(module.HEAPU8.subarray(at, at + module._zelva_result_size()));
      },
      gif(module, args) {
        answered(module, module._zelva_gif(...args));
        const at = module._zelva_bytes();
        return { bytes: new Uint8Array(module.HEAPU8.subarray(at, at + module._zelva_bytes_size())),
                 exactColours: module.HEAP32[module._zelva_moves() / 4] !== 0 };
      },
      check: (module, args) => resultText(answered(module, module._zelva_check(...args))),
      describe: (module, args) => resultRecords(answered(module, module._zelva_describe(...args))),
      explain: (module, args) => resultText(answered(module, module._zelva_explain(...args))),
      checkRecords: (module, args) => resultRecords(answered(module, module._zelva_check_records(...args))),
      explainRecords: (module, args) => resultRecords(answered(module, module._zelva_explain_records(...args))),
    };

    self.onmessage = async ({ data }) => {
      try {
        const module = await ready;
        module.pageFileFailure = null;
        const value = operations[data.op](module, data.args, data.id);
        const pixels = value && (value.rgba || value.bytes) ? value.rgba || value.bytes : value;
        const transfer = pixels && pixels.buffer instanceof ArrayBuffer ? [pixels.buffer] : [];
        self.postMessage({ id: data.id, value }, transfer);
      } catch (error) {
        self.postMessage({ id: data.id, failure: String(error && error.message || error) });
      }
    };
  }

  let workerUrl = null;
  function newWorker() {
    if (workerUrl === null) {
      const source = 'var ZelvaCore = (() => { var _scriptDir; return (' + loadCore.toString() + '); })();\n' +
                     '(' + scriptFileWorker.toString() + ')(ZelvaCore);\n';
      workerUrl = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    }
    try {
      return new Worker(workerUrl);
    } catch (error) {
      throw new Error('this browser cannot read a script file in the background: ' + error.message);
    }
  }

  // One worker with the file open in it; stop() ends the worker (and with it
  // whatever it is doing) and the next call starts another.
  function fileWorker(file) {
    let worker = null;
    let lastId = 0;
    const waiting = new Map();

    function start() {
      worker = newWorker();
      worker.onmessage = ({ data }) => {
        const call = waiting.get(data.id);
        if (call === undefined) return;
        if (data.frame) {
          if (call.onFrame) call.onFrame(data.frame);
          return;
        }
        waiting.delete(data.id);
        if (data.failure !== undefined) call.reject(new Error(data.failure));
        else call.resolve(data.value);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        stop(new Error('the script file\'s reader failed: ' + (event.message || 'unknown error')));
      };
      // A failure to open shows in the call that follows.
      post('open', file).catch(() => {});
    }

    function post(op, args, onFrame) {
      const id = ++lastId;
      const answer = new Promise((resolve, reject) => waiting.set(id, { resolve, reject, onFrame }));
      worker.postMessage({ id, op, args });
      return answer;
    }

    function call(op, args, onFrame) {
      if (worker === null) start();
      return post(op, args, onFrame);
    }

    function stop(reason) {
      if (worker === null) return;
      worker.terminate();
      worker = null;
      for (const pending of waiting.values()) pending.reject(reason || new Error('stopped'));
      waiting.clear();
    }

    return { call, stop, busy: () => waiting.size > 0 };
  }

  // A script in a file (a File or a Blob), read in a worker a block at a
  // time: the same answers as the calls above, as promises.
  async function openFile(file) {
    loaded();
    if (!(file instanceof Blob)) throw new Error('openFile needs a File or a Blob');
    const reader = fileWorker(file);
    const size = await reader.call('size');
    let closed = false;
    const call = (...args) => {
      if (closed) return Promise.reject(new Error('this script file has been closed'));
      return reader.call(...args);
    };
    const pictureOf = (rgba) => ({ width: kWidth, height: kHeight, rgba, opaque: true });
    const check = async (options) => linesOf(await call('check', checkArguments(options)));
    const explain = async (options) => linesOf(await call('explain', explainArguments(options)));
    return Object.freeze({
      size,
      name: typeof file.name === 'string' ? file.name : '',
      render: async (options) => pictureOf(await call('render', drawArguments(options))),
      // The picture as render gives it and the forward moves drawn, with
      // onFrame({rgba, moves}) shown the picture so far as it grows: after
      // the first move, then about 30 times a second.
      async draw(options, onFrame) {
        const drawn = await call('draw', drawArguments(options), onFrame);
        return { ...pictureOf(drawn.rgba), moves: drawn.moves };
      },
      trace: (options) => call('trace', drawArguments(options)),
      exportAs: async (name, options) => exportAnswer(name, await call('exportAs', exportArguments(name, options))),
      svg: async (options) => latin1(await call('exportAs', exportArguments('svg', options))),
      gif: (options) => call('gif', gifArguments(options)),
      describe: async (options) => descriptionOf(await call('describe', describeArguments(options))),
      check,
      explain,
      checkRecords: (options) => call('checkRecords', checkArguments(options)),
      explainRecords: (options) => call('explainRecords', explainArguments(options)),
      // Ends the work under way, if any, whose promise then rejects.
      stop() {
        if (reader.busy()) reader.stop();
      },
      busy: () => reader.busy(),
      close() {
        closed = true;
        reader.stop(new Error('this script file has been closed'));
      },
    });
  }

  const zelva = Object.freeze({
    ready,
    get width() { return kWidth; },
    get height() { return kHeight; },
    get defaultLimit() { return kDefaultLimit; },
    // true in the class view's core, which has compare, grade and the calls of its workers
    get canGrade() { return canGrade(); },
    render, trace, svg, gif, exportAs, exportFormats, describe, compare, grade, gradeInBackground, gradeModel, gradeOne: gradeOneAsAsked, check, explain, checkRecords, explainRecords, drawing,
    openFile, languages,
  });
  root.zelva = zelva;
})(typeof globalThis !== 'undefined' ? globalThis : this, ZelvaCore);
