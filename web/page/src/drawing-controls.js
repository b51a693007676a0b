// What the drawing buttons do:
// - "draw all" draws the script up to the number in the move box, the
//   picture growing at the chosen speed (drawing-speed.js), the turtle shown
//   where it is;
// - "next move" / "remove last move" move the step position (which starts at
//   0 and has no bounds) by one, and show the picture up to that move with
//   the last move widened and marked with the turtle. The step position is
//   shown beside the move box, not written into it: the box is the limit of
//   "draw all" alone, so "draw all" after stepping draws the whole script
//   (the window writes the step into its box; see web/README.md);
// - "clear" makes the picture white and leaves the step position alone.
// For a script file too large to edit, the core draws in a worker: the
// picture then grows as fast as it is drawn, shown about 30 times a second,
// and any button stops what the worker is drawing.
import { clearPicture, showPixels } from './picture.js';
import { atOnceSpeed, createPace } from './drawing-speed.js';

const int32 = 2 ** 31;

// The limit box's number; any text that is not a whole 32-bit number reads as
// 0 and the box then shows 0.
export function readLimit(input) {
  const text = input.value.trim();
  const value = /^[+-]?\d+$/.test(text) ? Number(text) : NaN;
  if (Number.isInteger(value) && value >= -int32 && value < int32) return value;
  input.value = '0';
  return 0;
}

// `turtle(moves)`: shows the turtle after that many moves (or hides it);
// `version()`: the script's version, which each action notes when it begins;
// `shown(what)`: what the picture now shows, for its label and redrawing, and
// `what.version`, the version of the script it was drawn from (the script
// may change while a drawing grows or a worker draws); `dropped()`: a script
// file's answer came after another action and is not shown.
export function createDrawingControls({ core, picture, limitInput, speed, script, scriptFile, report, turtle, version, shown,
  dropped }) {
  let stepPosition = 0;
  let running = null;
  let latest = 0;  // counts the actions; a script file's answer to an earlier one is dropped

  function stop() {
    latest += 1;
    scriptFile()?.drawing.stop();
    if (!running) return;
    cancelAnimationFrame(running.frame);
    running.drawing.dispose();
    running = null;
  }

  function drawFrame(now) {
    const started = performance.now();
    if (speed() !== running.pace.speed && !running.fixed) running.pace = createPace(speed(), started, running.moves);
    const count = running.pace.next(running.moves, now ?? started);
    const result = count > 0 ? running.drawing.advance(count) : { moves: running.moves, done: false };
    running.pace.took(performance.now() - started);
    if (count > 0) showPixels(picture, running.drawing.rgba());
    running.moves = result.moves;
    turtle(result.moves);
    if (result.done) {
      const { drawn } = running;
      stop();
      shown({ kind: 'drawn', moves: result.moves, version: drawn });
      report('drawn', result.moves);
    } else {
      running.frame = requestAnimationFrame(nextFrame);
    }
  }

  function guarded(action) {
    return (...args) => {
      try {
        action(...args);
      } catch (error) {
        stop();
        report('failed', error.message);
      }
    };
  }

  // A frame of a growing drawing ends it, as a button does, when it fails.
  const nextFrame = guarded(drawFrame);

  // Runs `work` on the script file; what it answers is shown by `then`
  // (with the script's version when it was asked) unless another action has
  // come since.
  function onFile(work, then) {
    const action = latest;
    const asked = version();
    const current = () => action === latest;
    work(current).then((answer) => (current() ? then(answer, asked) : dropped()),
      (error) => (current() ? report('failed', error.message) : dropped()));
  }

  // The picture of render(options), then `done` (after the worker's answer
  // for a script file).
  function showRender(options, done) {
    const file = scriptFile();
    if (!file) {
      showPixels(picture, core.render(script(), options).rgba);
      done(version());
      return;
    }
    onFile(() => file.drawing.render(options), (drawn, asked) => {
      showPixels(picture, drawn.rgba);
      done(asked);
    });
  }

  function drawFile(file, limit, grow) {
    clearPicture(picture);
    turtle(null);
    report('drawing');
    onFile((current) => file.drawing.draw({ limit }, (frame) => {
      if (grow && current()) showPixels(picture, frame.rgba);
    }), (drawn, asked) => {
      showPixels(picture, drawn.rgba);
      shown({ kind: 'drawn', moves: drawn.moves, version: asked });
      report('drawn', drawn.moves);
    });
  }

  // `atOnce`: whatever the speed (a script opened, or drawn again after typing).
  const drawAll = guarded(({ atOnce = false } = {}) => {
    stop();
    const limit = readLimit(limitInput);
    const pace = createPace(atOnce ? atOnceSpeed : speed(), performance.now());
    if (scriptFile()) {
      drawFile(scriptFile(), limit, !pace.atOnce);
      return;
    }
    running = { drawing: core.drawing(script(), { limit, mark: false }), pace, moves: 0, fixed: atOnce, drawn: version() };
    if (pace.atOnce) {
      drawFrame();
      return;
    }
    clearPicture(picture);
    turtle(0);
    report('drawing');
    running.frame = requestAnimationFrame(nextFrame);
  });

  function showStep() {
    // A limit of 0 or less draws nothing, as the first move is already past it.
    const reached = stepPosition;
    showRender({ limit: Math.max(0, reached), mark: true }, (drawn) => {
      turtle(null);  // the core marks the move itself
      shown({ kind: 'stepped', moves: reached, version: drawn });
      report('stepped', reached);
    });
  }

  const step = guarded((delta) => {
    stop();
    stepPosition += delta;
    showStep();
  });

  const showAtMove = guarded((moves, line) => {
    stop();
    showRender({ limit: moves, mark: false }, (drawn) => {
      shown({ kind: 'explained', moves, line, version: drawn });
      report('explained', line, moves);
    });
  });

  function clear() {
    stop();
    clearPicture(picture);
    turtle(null);
    shown({ kind: 'cleared', version: version() });
    report('cleared');
  }

  return {
    drawAll, clear, showAtMove, stop,
    showStep: guarded(showStep),
    nextMove: () => step(1),
    removeLastMove: () => step(-1),
    isDrawing: () => running !== null,
    stepPosition: () => stepPosition,
  };
}
