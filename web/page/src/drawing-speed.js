// How fast "draw all" shows the picture growing, from one move a second to
// at once. Each speed answers, for a frame, how many more moves to draw:
// - so many moves a second, counted from the start of the drawing;
// - "growing": the first frames one move each, then a tenth more every
//   frame, so that a short script is seen move by move and the 131,073
//   moves of the dragon galaxy take about 1.6 s;
// - the window's pace: as many moves as fit in the frame's share of time
//   (the window draws as fast as it can and shows the picture every frame);
// - at once: everything in one go.
export const frameShare = 10;  // ms of a frame that drawing may take
const growth = 1.1;
const everything = 2 ** 31 - 1;

export const speeds = [
  { key: 'perSecond', rate: 1 }, { key: 'perSecond', rate: 3 }, { key: 'perSecond', rate: 10 },
  { key: 'perSecond', rate: 30 }, { key: 'growing' }, { key: 'windowPace' }, { key: 'atOnce' },
];
export const growingSpeed = 4;
export const atOnceSpeed = speeds.length - 1;

// A pace for one drawing, from `started` when `before` moves were drawn (a
// speed chosen while it draws goes on from there): `next(drawn, now)` gives
// the moves the coming frame draws; `took(ms)` says how long the frame's
// drawing took.
export function createPace(speed, started, before = 0) {
  const { key, rate } = speeds[speed] ?? speeds[growingSpeed];
  let pace = 1;
  return {
    next(drawn, now) {
      if (key === 'atOnce') return everything;
      if (key === 'windowPace') return Math.ceil(pace);
      if (key === 'growing') return Math.ceil(pace);
      return Math.max(0, before + Math.floor(((now - started) / 1000) * rate) + 1 - drawn);
    },
    took(ms) {
      if (key === 'growing' && ms < frameShare) pace *= growth;
      if (key === 'windowPace') pace = ms < frameShare / 2 ? pace * 2 : Math.max(1, ms > frameShare ? pace / 2 : pace);
    },
    atOnce: key === 'atOnce',
    speed,
  };
}
