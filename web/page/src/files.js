// Scripts in and out of the page: opening a file (the file picker or a file
// dropped anywhere on the page: `onOpen` gets the File, unread) and saving a
// file to the browser's downloads.
export function saveBlob(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

export function acceptFiles({ input, dropZone, onOpen }) {
  input.addEventListener('change', () => {
    if (input.files.length) onOpen(input.files[0]);
    input.value = '';  // choosing the same file again opens it again
  });
  const hasFiles = (event) => Array.from(event.dataTransfer?.types ?? []).includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    dropZone.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) dropZone.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    dropZone.classList.remove('dropping');
    if (!hasFiles(event)) return;
    event.preventDefault();
    const files = Array.from(event.dataTransfer.files);
    if (files.length) onOpen(files[0], files.slice(1));
  });
}

// "tree.txt" for a script named "tree.txt", "tree.png" for its picture.
export function fileNameFor(scriptName, suffix) {
  const base = (scriptName || 'zelva').replace(/\.[^.]*$/, '') || 'zelva';
  return `${base}${suffix}`;
}
