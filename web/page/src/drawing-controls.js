// What the drawing buttons do, as the window's buttons do it:
// - "draw all" draws the script up to the move limit, the picture growing at
//   the screen's rate: each frame shows what is drawn so far, the first frames
//   one move each, then a tenth more moves each frame, so that a short script
//   is seen move by move and a million moves take about two seconds (or, when
//   the learner turns the growing off, at once);
// - "next move" / "remove last move" move the step position (which starts at
//   0, has no bounds and is never read back from the limit box) by one, write
//   it into the limit box, and show the picture up to that move with the last
//   move widened and marked with the turtle;
// - "clear" makes the picture white and leaves the step position alone.
// For a script file too large to edit, the core draws in a worker: the
// picture then grows as fast as it is drawn, shown about 30 times a second,
// and any button stops what the worker is drawing.
import { clearPicture, showPixels } from './picture.js';

const frameShare = 10;      // milliseconds of a frame that drawing may take before the pace stops growing
const growth = 1.1;         // each frame draws this many times the moves of the one before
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

export function createDrawingControls({ core, picture, limitInput, animate, script, scriptFile, report }) {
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

  function drawFrame() {
    const started = performance.now();
    const result = running.drawing.advance(Math.ceil(running.pace));
    if (performance.now() - started < frameShare) running.pace *= growth;
    showPixels(picture, running.drawing.rgba());
    if (result.done) {
      stop();
      report('drawn', result.moves);
    } else {
      running.frame = requestAnimationFrame(drawFrame);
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

  // Runs `work` on the script file; what it answers is shown by `then`
  // unless another action has come since.
  function onFile(work, then) {
    const action = latest;
    const current = () => action === latest;
    work(current).then((answer) => { if (current()) then(answer); },
      (error) => { if (current()) report('failed', error.message); });
  }

  // The picture of render(options), then `done` (after the worker's answer
  // for a script file).
  function showRender(options, done) {
    const file = scriptFile();
    if (!file) {
      showPixels(picture, core.render(script(), options).rgba);
      done();
      return;
    }
    onFile(() => file.drawing.render(options), (drawn) => {
      showPixels(picture, drawn.rgba);
      done();
    });
  }

  function drawFile(file, limit) {
    clearPicture(picture);
    report('drawing');
    const grow = animate();
    onFile((current) => file.drawing.draw({ limit }, (frame) => {
      if (grow && current()) showPixels(picture, frame.rgba);
    }), (drawn) => {
      showPixels(picture, drawn.rgba);
      report('drawn', drawn.moves);
    });
  }

  const drawAll = guarded(() => {
    stop();
    const limit = readLimit(limitInput);
    if (scriptFile()) {
      drawFile(scriptFile(), limit);
      return;
    }
    running = { drawing: core.drawing(script(), { limit, mark: false }), pace: 1 };
    if (!animate()) {
      running.pace = int32 - 1;  // every move in one go
      drawFrame();
      return;
    }
    clearPicture(picture);
    report('drawing');
    running.frame = requestAnimationFrame(drawFrame);
  });

  const step = guarded((delta) => {
    stop();
    stepPosition += delta;
    limitInput.value = String(stepPosition);
    // A limit of 0 or less draws nothing, as the first move is already past it.
    const limit = Math.max(0, stepPosition);
    const reached = stepPosition;
    showRender({ limit, mark: true }, () => report('stepped', reached));
  });

  const showAtMove = guarded((moves, line) => {
    stop();
    showRender({ limit: moves, mark: false }, () => report('explained', line, moves));
  });

  function clear() {
    stop();
    clearPicture(picture);
    report('cleared');
  }

  return {
    drawAll, clear, showAtMove, stop,
    nextMove: () => step(1),
    removeLastMove: () => step(-1),
    isDrawing: () => running !== null,
    stepPosition: () => stepPosition,
  };
}
