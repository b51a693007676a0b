// Work handed in under the learner's name: the page asks for the name once,
// keeps it in the browser's local storage, and names its downloads after
// the learner and the script's title ("Eliska - domecek.txt"), so that a
// teacher collecting a class's files gets them apart.
const storageKey = 'zelva.learner';

const words = {
  cs: { label: 'Tvoje jméno:', notOpened: (names) => `Otevřen první soubor; neotevřeny: ${names.join(', ')}.`,
        classView: 'Ohodnotit je všechny v přehledu třídy' },
  en: { label: 'Your name:', notOpened: (names) => `Opened the first file; not opened: ${names.join(', ')}.`,
        classView: 'Grade them all in the class view' },
};

function storedName() {
  try {
    return localStorage.getItem(storageKey) || '';
  } catch {
    return '';
  }
}

// A name a file system takes: no path separators, reserved or control
// characters, no leading dots, at most 100 characters.
export function safeFileName(text) {
  return String(text).replace(/[\u0000-\u001f\u007f/\\:*?"<>|]/g, ' ').replace(/\s+/g, ' ').trim()
    .replace(/^\.+/, '').slice(0, 100).trim();
}

// "Eliska - domecek" for the learner Eliska's script titled "domecek";
// the title alone without a name, `fallback` without either.
export function handInName(learner, title, fallback) {
  const name = safeFileName(learner);
  const what = safeFileName(String(title || '').replace(/\.txt$/i, '')) || safeFileName(fallback) || 'zelva';
  return name ? `${name} - ${what}` : what;
}

// The learner's name field, put after the script's title field.
export function mountLearnerName(titleInput, language) {
  const label = document.createElement('label');
  label.htmlFor = 'learner-name';
  label.id = 'learner-name-label';
  const input = document.createElement('input');
  input.type = 'text';
  input.id = 'learner-name';
  input.maxLength = 100;
  input.autocomplete = 'name';
  input.value = storedName();
  input.addEventListener('input', () => {
    try {
      localStorage.setItem(storageKey, input.value);
    } catch {
      // not kept: the name lasts for this visit
    }
  });
  titleInput.after(label, input);
  const setLanguage = (code) => { label.textContent = words[code].label; };
  setLanguage(language);
  return { learner: () => input.value, setLanguage };
}

// What the page says when several files are dropped: the first is opened,
// the others named, with a way to the class view.
export function notOpenedNote(files, language) {
  const note = document.createElement('span');
  note.append(words[language].notOpened(files.map((file) => file.name)), ' ');
  const link = document.createElement('a');
  link.href = 'class.html';
  link.textContent = words[language].classView;
  note.append(link);
  return note;
}
