// A TEST STUB of the drawing core's JavaScript interface, for building and
// trying the page before the core's WebAssembly build exists. It draws no real
// turtle picture: each forward command `f(` becomes a short horizontal dash on
// its own row, so that limits, marks and the growing picture can be told apart.
// Never shipped: the page's build folder gets the real zelva.js in its place.
(function () {
const size = 700;

function text(script) {
  if (typeof script === 'string') return script;
  return Array.from(script, (byte) => String.fromCharCode(byte)).join('');
}

function commands(script) {
  const found = [];
  const source = text(script);
  let line = 1;
  let column = 1;
  for (let i = 0; i < source.length; i += 1) {
    const match = /^[A-Za-z#]\w*\s*\([^)]*\)/.exec(source.slice(i, i + 64));
    if (match && (i === 0 || !/\w/.test(source[i - 1]))) {
      found.push({ line, column, name: source[i], text: match[0] });
    }
    if (source[i] === '\n') { line += 1; column = 1; } else { column += 1; }
  }
  return found;
}

function moveCount(script) {
  return commands(script).filter((command) => command.name === 'f').length;
}

function paint(moves, mark) {
  const rgba = new Uint8ClampedArray(size * size * 4).fill(255);
  for (let move = 0; move < moves; move += 1) {
    const y = (10 + 3 * move) % size;
    for (let x = 10; x < 60; x += 1) {
      const at = (y * size + x) * 4;
      rgba[at] = 0; rgba[at + 1] = 0; rgba[at + 2] = 0;
      if (mark && move === moves - 1) rgba[at] = 255;
    }
  }
  return rgba;
}

function render(script, { limit = 1000000, mark = false } = {}) {
  const all = moveCount(script);
  const moves = Math.max(0, Math.min(limit, all));
  return { width: size, height: size, rgba: paint(moves, mark && limit <= all), opaque: true };
}

function checkRecords(script) {
  return commands(script)
    .filter((command) => !'fplrc'.includes(command.name))
    .flatMap((command) => [
      { line: command.line, column: command.column, severity: 'warning', name: 'unknown-command',
        message: `'${command.name}' is not a command, so nothing happens.` },
      { line: command.line, column: command.column, severity: 'note', name: '',
        message: 'The numbers after it do nothing either.' },
    ]);
}

function explainRecords(script, { limit = 1000000 } = {}) {
  let moves = 0;
  return commands(script).map((command) => {
    if (command.name === 'f' && moves < limit) moves += 1;
    return { line: command.line, column: command.column, moves, effect: command.name === 'f' ? 'line' : 'nothing',
      text: `${command.line}:${command.column}: ${command.text}` };
  });
}

function drawing(script, { limit = 1000000, mark = false } = {}) {
  const all = Math.max(0, Math.min(limit, moveCount(script)));
  let moves = 0;
  return {
    advance(n) { moves = Math.min(all, moves + n); return { moves, done: moves === all }; },
    rgba() { return moves === all ? render(script, { limit, mark }).rgba : paint(moves, false); },
    dispose() {},
  };
}

// A script in a file, read whole (the real core reads it a block at a time).
async function openFile(file) {
  const script = new Uint8Array(await file.arrayBuffer());
  const later = (answer) => async (options) => answer(script, options);
  return {
    size: file.size, name: file.name ?? '',
    render: later(render), checkRecords: later(checkRecords), explainRecords: later(explainRecords),
    async draw(options) { return { ...render(script, options), moves: Math.min(options.limit, moveCount(script)) }; },
    stop() {}, busy: () => false, close() {},
  };
}

globalThis.zelva = {
  ready: Promise.resolve(),
  defaultLimit: 1000000,
  render,
  trace: () => '',
  check: (script) => checkRecords(script).map((r) => `script.txt:${r.line}:${r.column}: ${r.severity}: ${r.message}`),
  explain: (script, options) => explainRecords(script, options).map((r) => r.text),
  checkRecords,
  explainRecords,
  drawing,
  openFile,
};
})();
