// Where the turtle stands and which way it faces, read from the explanation
// of the script (one record per command carried out), and the turtle drawn
// there on a layer over the picture, so that the picture's own pixels stay
// exactly the core's. Headings count in degrees as zelva counts them: 0
// points right, 90 down, -90 up (where the turtle starts), and a right turn
// adds; a learner counts them from 0 to 359, so 486 is 126°.
import { pictureSize } from './picture.js';

export const start = { x: pictureSize / 2, y: pictureSize / 2, heading: -90, moves: 0 };
const turnTime = 400;  // ms the turtle takes to turn on the layer

export function learnersDegrees(heading) {
  return ((heading % 360) + 360) % 360;
}

// The turtle after each explained command, from what the core says it did
// (`effect`, `heading`, `to`): { moves, x, y, heading, forward, turned, before }.
export function turtleStates(records) {
  let state = start;
  return records.map((record) => {
    const next = { ...state, moves: record.moves, forward: false, turned: false };
    if (record.to) Object.assign(next, { x: record.to.x, y: record.to.y });
    if (Number.isInteger(record.heading)) next.heading = record.heading;
    next.forward = record.effect === 'line' || record.effect === 'move';
    if (record.effect === 'turn') Object.assign(next, { turned: true, before: state.heading });
    state = next;
    return next;
  });
}

// The state once `moves` forward moves are done, or null when the records do
// not reach that far.
export function stateAtMove(states, moves) {
  if (moves <= 0) return start;
  const forward = states.find((state) => state.forward && state.moves === moves);
  return forward ?? null;
}

// The layer over the picture: a canvas of the picture's shown size in device
// pixels, which the turtle is drawn on.
export function createTurtleLayer(canvas) {
  const context = canvas.getContext('2d');
  let shown = null;
  let turning = 0;

  function fitted() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(canvas.clientWidth * ratio);
    if (canvas.width !== width) {
      canvas.width = width;
      canvas.height = width;
    }
    return width / pictureSize;
  }

  function paint(state, heading) {
    const scale = fitted();
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (!state) return;
    const ratio = window.devicePixelRatio || 1;
    const size = Math.max(9 * ratio, 11 * scale);
    const angle = (heading * Math.PI) / 180;
    context.save();
    context.translate((state.x + 0.5) * scale, (state.y + 0.5) * scale);
    context.rotate(angle);
    context.lineWidth = Math.max(1, ratio);
    context.strokeStyle = '#ffffff';
    context.fillStyle = 'rgba(28, 110, 61, 0.85)';
    context.beginPath();
    context.arc(size * 1.05, 0, size * 0.42, 0, 2 * Math.PI);  // the head, where it faces
    context.fill();
    context.stroke();
    context.beginPath();
    context.ellipse(0, 0, size * 0.8, size * 0.65, 0, 0, 2 * Math.PI);
    context.fill();
    context.stroke();
    context.restore();
  }

  function show(state, { turn = false } = {}) {
    cancelAnimationFrame(turning);
    shown = state;
    const reduced = matchMedia('(prefers-reduced-motion: reduce)').matches;
    if (!state || !turn || !state.turned || reduced || state.before === state.heading) {
      paint(state, state?.heading ?? 0);
      return;
    }
    // A turn: the turtle turns the way it was told, over a moment.
    const began = performance.now();
    const step = (now) => {
      const done = Math.min(1, (now - began) / turnTime);
      paint(state, state.before + (state.heading - state.before) * done);
      if (done < 1) turning = requestAnimationFrame(step);
    };
    turning = requestAnimationFrame(step);
  }

  new ResizeObserver(() => paint(shown, shown?.heading ?? 0)).observe(canvas);
  return { show, hide: () => show(null), shown: () => shown };
}
