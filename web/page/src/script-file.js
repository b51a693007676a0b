// A script file too large to edit on the page: the core reads it straight
// from the file, block by block, in two workers (one draws, one checks and
// explains, so that neither waits for the other), and the editor shows its
// first part, read-only. The page then holds a block of the file, never the
// whole of it.
import { latinText, utf8, latin1 } from './script-bytes.js';

// Larger files are not put into the editor: a text of this size is still
// quick to edit, and held twice (the editor's text and its bytes) it costs
// a few tens of megabytes at most.
export const largeScriptBytes = 4 << 20;
export const previewBytes = 64 << 10;

// The first part's text: UTF-8 where that part is (a character cut at its
// end does not count against it), the bytes as Latin-1 otherwise.
function previewText(bytes) {
  try {
    const text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes, { stream: true });
    return { text, encoding: utf8 };
  } catch {
    return { text: latinText(bytes), encoding: latin1 };
  }
}

export async function openScriptFile(core, file) {
  const preview = previewText(new Uint8Array(await file.slice(0, previewBytes).arrayBuffer()));
  const drawing = await core.openFile(file);
  let help;
  try {
    help = await core.openFile(file);
  } catch (error) {
    drawing.close();
    throw error;
  }
  return {
    file, drawing, help, preview, name: file.name, size: file.size,
    close() {
      drawing.close();
      help.close();
    },
  };
}
