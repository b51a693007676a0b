// The scripts a teacher hands the class view: a folder, several files, a
// .zip of them, or a drop of any of these. Each becomes {name, bytes}; a
// .zip gives its scripts (folders inside it flattened to their file names,
// as a folder gives its own files). What cannot be a script (a folder's
// other files, a .zip's folders) is named as not opened.
import { unzipSync } from 'fflate';

const kScript = /\.txt$/i;

function baseName(path) {
  return path.slice(path.lastIndexOf('/') + 1);
}

async function bytesOf(file) {
  return new Uint8Array(await file.arrayBuffer());
}

function fromZip(zipName, bytes, scripts, skipped) {
  let entries;
  try {
    entries = unzipSync(bytes);
  } catch (failure) {
    skipped.push(`${zipName} (${failure.message})`);
    return;
  }
  for (const [path, content] of Object.entries(entries)) {
    if (path.endsWith('/')) continue;
    const name = baseName(path);
    if (kScript.test(name) && !name.startsWith('.')) scripts.push({ name, bytes: content });
    else skipped.push(`${zipName}: ${path}`);
  }
}

// {scripts, skipped} of a list of File objects (an input's or a drop's).
export async function classFiles(files) {
  const scripts = [];
  const skipped = [];
  for (const file of files) {
    const name = baseName(file.webkitRelativePath || file.name);
    if (/\.zip$/i.test(name)) fromZip(name, await bytesOf(file), scripts, skipped);
    else if (kScript.test(name) && !name.startsWith('.')) scripts.push({ name, bytes: await bytesOf(file) });
    else skipped.push(name);
  }
  return { scripts, skipped };
}

// The files of a drop, folders opened as far as the browser lets a page.
export async function droppedFiles(dataTransfer) {
  const entries = Array.from(dataTransfer.items || [], (item) => item.webkitGetAsEntry && item.webkitGetAsEntry())
    .filter(Boolean);
  if (entries.length === 0) return Array.from(dataTransfer.files || []);
  const files = [];
  const walk = async (entry) => {
    if (entry.isFile) {
      files.push(await new Promise((resolve, reject) => entry.file(resolve, reject)));
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (batch.length === 0) break;
        for (const child of batch) await walk(child);
      }
    }
  };
  for (const entry of entries) await walk(entry);
  return files;
}

// The folder's name, for the sheet's title: the first part of a picked
// folder's paths.
export function folderName(files) {
  const path = Array.from(files).map((file) => file.webkitRelativePath || '').find((p) => p.includes('/'));
  return path ? path.slice(0, path.indexOf('/')) : '';
}
