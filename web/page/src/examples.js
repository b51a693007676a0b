// The gallery's example scripts. Each lives in examples/NAME.js beside the
// page and is loaded as a script only when chosen, so that the large ones
// (a dragon of a million and a half bytes) cost nothing at start; script
// elements load from file:// as well as from a server.
/* global ZELVA_EXAMPLE_NAMES */
export const exampleNames = ZELVA_EXAMPLE_NAMES;

const waiting = new Map();

window.zelvaExampleLoaded = (name, text) => {
  waiting.get(name)?.resolve(text);
  waiting.delete(name);
};

// The example's bytes as Latin-1 code units, one per byte.
export function loadExample(name) {
  return new Promise((resolve, reject) => {
    waiting.set(name, { resolve });
    const script = document.createElement('script');
    script.src = `examples/${encodeURIComponent(name)}.js`;
    script.onload = () => script.remove();
    script.onerror = () => {
      script.remove();
      waiting.delete(name);
      reject(new Error(`examples/${name}.js cannot be loaded`));
    };
    document.head.append(script);
  });
}
