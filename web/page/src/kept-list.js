// The kept scripts on the page: a list with the learner's titles (shown with
// their control and direction characters escaped), the title of the one in
// the editor, a new script and deleting one.
import { shownName } from './shown-name.js';

export function entryTitle(entry, t) {
  return entry.title || entry.name || t.untitled;
}

export function fillKeptList({ select, titleInput, entries, currentId, currentTitle, t }) {
  const options = entries.map((entry) => new Option(shownName(entryTitle(entry, t)), entry.id));
  if (!entries.some((entry) => entry.id === currentId)) {
    options.push(new Option(shownName(currentTitle || t.untitled), currentId));
  }
  select.replaceChildren(...options);
  select.value = currentId;
  if (document.activeElement !== titleInput) titleInput.value = currentTitle;
}
