// The 700 × 700 picture: the canvas holds exactly the core's pixels, and its
// size on screen is chosen so that each picture pixel covers a whole number
// of device pixels where that fills most of the room (crisp at any device
// pixel ratio); otherwise it fills the room, still without smoothing (on a
// phone each picture pixel then covers one to two device pixels).
export const pictureSize = 700;
const fillShare = 0.6;  // a whole-number scale must fill this much of the room

export function createPicture(canvas) {
  canvas.width = pictureSize;
  canvas.height = pictureSize;
  const context = canvas.getContext('2d', { alpha: false });
  context.imageSmoothingEnabled = false;
  return { canvas, context };
}

export function showPixels(picture, rgba) {
  picture.context.putImageData(new ImageData(rgba, pictureSize, pictureSize), 0, 0);
}

export function clearPicture(picture) {
  showPixels(picture, new Uint8ClampedArray(pictureSize * pictureSize * 4).fill(255));
}

export function currentPixels(picture) {
  return picture.context.getImageData(0, 0, pictureSize, pictureSize).data;
}

// CSS width for the picture in a room `room` CSS pixels wide and high:
// whole device pixels per picture pixel where that fills most of the room,
// else the room (smaller than the picture: scaled down, without smoothing).
export function displayWidth(room, devicePixelRatio) {
  const devicePixels = room * devicePixelRatio;
  const scale = Math.floor(devicePixels / pictureSize);
  if (scale >= 1 && scale * pictureSize >= fillShare * devicePixels) {
    return (scale * pictureSize) / devicePixelRatio;
  }
  return room;
}

export const largestZoom = 6;

// Keeps the picture (and the layers over it, `layers`) at its size as the
// room or the zoom changes. The room's height counts where the page gives
// it one (the picture beside the editor); on a phone the picture fills the
// width. `zoom()`: 0 fits the room, n shows each picture pixel as n device
// pixels (the room then scrolls), so that a phone can show one-pixel lines
// and always the exact pixels. `widest()`: the widest the room may grow
// beside the editor (the picture's column takes the picture's width).
export function fitToContainer(picture, container, { layers = [], zoom = () => 0, onFit = () => {}, widest = () => container.clientWidth } = {}) {
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const high = getComputedStyle(container).getPropertyValue('--room-has-height').trim() === '1';
    const room = Math.max(80, Math.min(high ? widest() : container.clientWidth, high ? container.clientHeight : Infinity, pictureSize * 4));
    const zoomed = zoom();
    const width = zoomed > 0 ? (zoomed * pictureSize) / ratio : displayWidth(room, ratio);
    for (const canvas of [picture.canvas, ...layers]) {
      canvas.style.width = `${width}px`;
      canvas.style.height = `${width}px`;
    }
    onFit(width);
  };
  new ResizeObserver(fit).observe(container);
  window.addEventListener('resize', fit);
  const watchZoom = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => { fit(); watchZoom(); }, { once: true });
  };
  watchZoom();
  fit();
  return fit;
}

export function savePng(picture, name, save) {
  picture.canvas.toBlob((blob) => save(blob, name), 'image/png');
}
