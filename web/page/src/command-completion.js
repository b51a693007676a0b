// Completion of the five commands in the editor: a letter typed where a
// command's name begins (or Ctrl+Space there) offers the commands it may
// start, each with what it does and an example, in the page's language (the
// help's own words); taking one writes its name and brackets and leaves the
// cursor between them.
import { autocompletion } from '@codemirror/autocomplete';

// A command's name is read up to its "(", and only its first letter counts
// (forward(100) is f(100)): a completion is offered for a name of one letter
// at most, where the text since the last ")" holds nothing but blanks.
function nameBefore(context) {
  const line = context.state.doc.lineAt(context.pos);
  const before = line.text.slice(0, context.pos - line.from);
  const found = /(^|\))(\s*)([A-Za-z]?)$/.exec(before);
  if (found === null) return null;
  return { from: context.pos - found[3].length, typed: found[3] };
}

function optionOf([usage, what, example]) {
  const name = usage[0];
  return {
    label: name, displayLabel: usage, detail: example, info: what, type: 'function',
    apply(view, completion, from, to) {
      view.dispatch({ changes: { from, to, insert: `${name}()` }, selection: { anchor: from + 2 },
        userEvent: 'input.complete' });
    },
  };
}

// `commands()`: the help's [usage, what it does, example] of each command,
// in the page's language; `answered(count)` is told the number of commands
// each time the editor asks what to offer (0 where it offers none).
export function commandCompletion(commands, answered) {
  return autocompletion({
    icons: false,
    // A letter alone followed by Enter means nothing in a script, so Enter
    // takes the command at once, however soon after the list shows.
    interactionDelay: 0,
    override: [(context) => {
      const name = nameBefore(context);
      const result = name === null || (name.typed === '' && !context.explicit) ? null
        : { from: name.from, options: commands().map(optionOf), validFor: /^[A-Za-z]?$/ };
      answered(result === null ? 0 : result.options.length);
      return result;
    }],
  });
}
