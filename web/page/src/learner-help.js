// The learners' help beside the editor: the warnings and notes that zelva's
// check finds (underlined in the editor and listed), and the explanation, one
// line per command carried out, where choosing a line marks its command in
// the editor and shows the picture at that move.
import { fillListbox } from './listbox.js';
import { markCommand, showDiagnostics } from './editor.js';
import { textToBytes } from './script-bytes.js';

// More lines than a learner reads; explaining only as far as the listed lines
// go keeps typing quick in a script of a million moves.
export const explainShown = 2000;

function describeWarning(record, option, t) {
  const place = document.createElement('span');
  place.className = 'place';
  place.textContent = record.line ? `${record.line}:${record.column}` : '';  // 0: the whole script
  const kind = document.createElement('span');
  kind.className = `severity ${record.severity}`;
  kind.textContent = record.severity === 'note' ? t.note : t.warning;
  const message = document.createElement('span');
  message.textContent = record.name ? `${record.message} [${record.name}]` : record.message;
  option.classList.add(record.severity);
  option.append(place, ' ', kind, ' ', message);
}

// Whether the editor's text reaches the record's place.
function shownInEditor(doc, record, encoding) {
  if (record.line < doc.lines) return true;
  const last = doc.line(doc.lines).text;
  return record.line === doc.lines && record.column <= textToBytes(last, encoding).length;
}

// `partText`: the editor holds only the script's first part, and what is
// said of a later place is listed but not underlined.
// The records come from the core in the page's language, worded as
// zelva-render words them.
export function showWarnings({ list, empty, records, view, encoding, t, partText = false }) {
  const doc = view.state.doc;
  showDiagnostics(view, partText ? records.filter((record) => shownInEditor(doc, record, encoding)) : records,
    encoding);
  empty.hidden = records.length > 0;
  fillListbox(list, records, {
    describe: (record, option) => describeWarning(record, option, t),
    onChoose: (record) => markCommand(view, record.line, record.column, encoding),
    onActivate: () => view.focus(),
  });
}

export function showExplanation({ list, empty, cut, cutShort, records, view, encoding, t, showAtMove }) {
  const shown = records.slice(0, explainShown);
  empty.hidden = records.length > 0;
  cut.hidden = !cutShort;
  cut.textContent = cutShort ? t.explainCut(shown.length) : '';
  fillListbox(list, shown, {
    describe: (record, option) => {
      option.textContent = record.line ? `${record.line}:${record.column}: ${record.text}` : record.text;
    },
    onChoose: (record) => {
      markCommand(view, record.line, record.column, encoding);
      showAtMove(record.moves, record.line, record);
    },
  });
}
