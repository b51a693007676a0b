// The script editor (CodeMirror 6): line numbers, undo, the learners'
// warnings underlined where they stand, the command that an explained line
// belongs to marked in the text, and the commands' names completed.
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { Compartment, EditorSelection, EditorState, StateEffect, StateField } from '@codemirror/state';
import {
  Decoration, EditorView, drawSelection, highlightActiveLine, highlightActiveLineGutter,
  highlightSpecialChars, keymap, lineNumbers,
} from '@codemirror/view';
import { lintGutter, setDiagnostics } from '@codemirror/lint';
import { commandCompletion } from './command-completion.js';
import { offsetOfByteColumn } from './script-bytes.js';

const longestMark = 200;
const editing = new Compartment();
const wording = new Compartment();
const editable = [];
const readOnly = [EditorState.readOnly.of(true)];
const setMarked = StateEffect.define();
const markedCommand = Decoration.mark({ class: 'cm-explained' });

// The command chosen in the explanation panel, kept marked until the text changes.
const markedField = StateField.define({
  create: () => Decoration.none,
  update(marks, transaction) {
    for (const effect of transaction.effects) {
      if (effect.is(setMarked)) {
        return effect.value ? Decoration.set([markedCommand.range(effect.value.from, effect.value.to)])
          : Decoration.none;
      }
    }
    return transaction.docChanged ? Decoration.none : marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

// `commands()`: the help's commands in the page's language, for their
// completion; `answered(count)`: what a completion offered (command-completion.js).
export function createEditor(parent, { label, onChange, commands, answered }) {
  const state = EditorState.create({
    doc: '',
    extensions: [
      EditorState.lineSeparator.of('\n'),
      editing.of(editable), wording.of([]),
      lineNumbers(), highlightActiveLineGutter(), highlightSpecialChars(), history(),
      drawSelection(), highlightActiveLine(), lintGutter(), markedField,
      EditorView.lineWrapping,
      commandCompletion(commands, answered),
      keymap.of([...defaultKeymap, ...historyKeymap]),
      EditorView.contentAttributes.of({ 'aria-label': label, 'aria-multiline': 'true' }),
      EditorView.updateListener.of((update) => { if (update.docChanged) onChange(); }),
    ],
  });
  return new EditorView({ state, parent });
}

// The editor's name for screen readers, and CodeMirror's own few words
// (`phrases`: its English words and the page's language's for them).
export function setWording(view, { label, phrases }) {
  view.contentDOM.setAttribute('aria-label', label);
  view.dispatch({ effects: wording.reconfigure(EditorState.phrases.of(phrases)) });
}

// The text, editable or (the first part of a script too large to edit) read-only.
export function setText(view, text, { readOnly: fixed = false } = {}) {
  view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text },
    selection: EditorSelection.cursor(0), effects: editing.reconfigure(fixed ? readOnly : editable) });
}

// Document offset of zelva's line and byte column (both from 1).
export function positionOf(doc, line, column, encoding) {
  if (line > doc.lines) return doc.length;
  const docLine = doc.line(Math.max(1, line));
  return docLine.from + offsetOfByteColumn(docLine.text, column, encoding);
}

// The text a position stands for: up to the next ")" (the end of its
// command), else to the end of its word; never empty when text follows.
export function spanAt(doc, from) {
  const ahead = doc.sliceString(from, Math.min(doc.length, from + longestMark));
  const close = ahead.indexOf(')');
  if (close >= 0) return { from, to: from + close + 1 };
  const word = /^\S*/.exec(ahead)[0].length;
  return { from, to: Math.min(doc.length, from + Math.max(word, 1)) };
}

export function showDiagnostics(view, records, encoding) {
  const doc = view.state.doc;
  const diagnostics = records.map((record) => {
    const { from, to } = spanAt(doc, positionOf(doc, record.line, record.column, encoding));
    const kind = record.name ? ` [${record.name}]` : '';
    return { from, to, severity: record.severity === 'note' ? 'info' : 'warning',
      message: record.message + kind, source: `${record.line}:${record.column}` };
  });
  view.dispatch(setDiagnostics(view.state, diagnostics));
}

// Selects and marks the command at zelva's line and column, and scrolls it
// into view, leaving the keyboard focus where it is.
export function markCommand(view, line, column, encoding) {
  const doc = view.state.doc;
  const span = spanAt(doc, positionOf(doc, line, column, encoding));
  view.dispatch({
    selection: EditorSelection.range(span.from, span.to),
    effects: [setMarked.of(span.to > span.from ? span : null),
      EditorView.scrollIntoView(span.from, { y: 'center' })],
  });
}
