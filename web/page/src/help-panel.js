// The help beside the editor: the five commands with an example each, the
// traps learners meet most, and the learners' guide that comes with the
// page (learners.html). The button opens and closes it; Escape closes it
// and gives the focus back to the button.
function element(tag, text, attributes = {}) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
}

function commandTable(t) {
  const table = element('table', undefined, { class: 'commands' });
  const head = element('tr');
  for (const title of [t.helpCommand, t.helpWhat, t.helpExample]) head.append(element('th', title, { scope: 'col' }));
  table.append(element('thead'), element('tbody'));
  table.tHead.append(head);
  for (const [command, what, example] of t.commands) {
    const row = element('tr');
    row.append(element('td'), element('td', what), element('td'));
    row.cells[0].append(element('code', command));
    row.cells[2].append(element('code', example));
    table.tBodies[0].append(row);
  }
  return table;
}

function fill(panel, t) {
  const close = element('button', '×', { type: 'button', class: 'help-close', 'aria-label': t.helpClose });
  const traps = element('ul');
  for (const trap of t.traps) traps.append(element('li', trap));
  const guide = element('a', t.guideLink, { href: 'learners.html', target: '_blank' });
  panel.replaceChildren(close, element('h2', t.helpHeading, { id: 'help-heading' }), element('p', t.helpIntro),
    commandTable(t), element('h3', t.trapsHeading), traps, element('p'));
  panel.lastChild.append(guide);
  return close;
}

export function createHelpPanel({ panel, button }) {
  let close = null;
  function setOpen(open, { focus = true } = {}) {
    panel.hidden = !open;
    button.setAttribute('aria-expanded', String(open));
    if (!focus) return;
    if (open) panel.focus();
    else button.focus();
  }
  button.addEventListener('click', () => setOpen(panel.hidden));
  panel.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') setOpen(false);
  });
  return {
    setTexts(t) {
      close = fill(panel, t);
      close.addEventListener('click', () => setOpen(false));
    },
  };
}
