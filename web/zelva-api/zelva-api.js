// The JavaScript interface of the zelva core (see README.md beside this
// file). The build appends it to the module's loader (ZelvaCore), so that
// one classic script defines `zelva` on the global object: a classic script
// loads from file:// too, where a browser refuses module scripts.
(function (root, loadCore) {
  'use strict';

  const kWidth = 700;
  const kHeight = 700;
  const kDefaultLimit = 1000000;
  const kMostInt32 = 2147483647;

  let core = null;

  const ready = loadCore({
    // The core prints nothing of its own; whatever it would is a fault.
    print: (text) => console.warn('zelva core:', text),
    printErr: (text) => console.warn('zelva core:', text),
  }).then((module) => {
    core = module;
    return zelva;
  });

  function loaded() {
    if (core === null) throw new Error('zelva is not ready yet: await zelva.ready first');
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

  // Gives the core the script, runs `call`, and throws its reason when it fails.
  function run(script, call) {
    const module = loaded();
    const bytes = scriptBytes(script);
    const at = module._zelva_input(bytes.length);
    module.HEAPU8.set(bytes, at);
    if (call(module) !== 0) throw new Error(resultText(module));
    return module;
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

  function check(script, options) {
    return linesOf(resultText(run(script, (m) => m._zelva_check(limitOf(options).value))));
  }

  function explain(script, options) {
    return linesOf(resultText(run(script, (m) => m._zelva_explain(limitOf(options).value))));
  }

  // "script.txt:LINE:COLUMN: rest", or "script.txt: rest" for what names no place.
  function placed(line) {
    const found = /^script\.txt:(?:(\d+):(\d+):)? (.*)$/s.exec(line);
    if (found === null) return { line: 0, column: 0, rest: line };
    return { line: Number(found[1] || 0), column: Number(found[2] || 0), rest: found[3] };
  }

  function checkRecords(script, options) {
    return check(script, options).map((text) => {
      const at = placed(text);
      const said = /^(warning|note): (.*)$/s.exec(at.rest);
      const severity = said === null ? 'note' : said[1];
      let message = said === null ? at.rest : said[2];
      let name = '';
      const kind = severity === 'warning' ? / \[([a-z0-9-]+)\]$/.exec(message) : null;
      if (kind !== null) {
        name = kind[1];
        message = message.slice(0, kind.index);
      }
      return { line: at.line, column: at.column, severity, name, message };
    });
  }

  function explainMoves(module, limit) {
    if (module._zelva_explain_moves(limit) !== 0) throw new Error(resultText(module));
    const at = module._zelva_moves() / 4;
    return Array.from(module.HEAP32.subarray(at, at + module._zelva_moves_count()));
  }

  function explainRecords(script, options) {
    const lines = explain(script, options);
    const moves = explainMoves(loaded(), limitOf(options).value);
    return lines.map((text, i) => {
      const at = placed(text);
      return { line: at.line, column: at.column, text: at.rest,
               moves: moves.length === lines.length ? moves[i] : 0 };
    });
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

  const zelva = Object.freeze({
    ready, width: kWidth, height: kHeight,
    render, trace, check, explain, checkRecords, explainRecords, drawing,
  });
  root.zelva = zelva;
})(typeof globalThis !== 'undefined' ? globalThis : this, ZelvaCore);
