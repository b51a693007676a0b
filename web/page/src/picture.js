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

// CSS width for the picture in a room `room` CSS pixels wide.
export function displayWidth(room, devicePixelRatio) {
  const devicePixels = room * devicePixelRatio;
  const scale = Math.floor(devicePixels / pictureSize);
  if (scale >= 1 && scale * pictureSize >= fillShare * devicePixels) {
    return (scale * pictureSize) / devicePixelRatio;
  }
  return room;
}

// Keeps the canvas at its crisp size as its container or the zoom changes.
export function fitToContainer(picture, container) {
  const fit = () => {
    const room = Math.min(container.clientWidth, pictureSize * 4);
    const width = displayWidth(room, window.devicePixelRatio || 1);
    picture.canvas.style.width = `${width}px`;
    picture.canvas.style.height = `${width}px`;
  };
  new ResizeObserver(fit).observe(container);
  const watchZoom = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => { fit(); watchZoom(); }, { once: true });
  };
  watchZoom();
  fit();
}

export function savePng(picture, name, save) {
  picture.canvas.toBlob((blob) => save(blob, name), 'image/png');
}
