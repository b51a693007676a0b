// A list the keyboard walks with the arrow keys (one tab stop for the whole
// list, as screen readers expect of a listbox): moving to an item chooses it,
// Enter or a click on it activates it.
export function fillListbox(list, items, { describe, onChoose, onActivate }) {
  list.replaceChildren();
  const options = items.map((item, index) => {
    const option = document.createElement('li');
    option.setAttribute('role', 'option');
    option.id = `${list.id}-${index}`;
    option.tabIndex = index === 0 ? 0 : -1;
    option.setAttribute('aria-selected', 'false');
    describe(item, option);
    option.addEventListener('click', () => { choose(index); onActivate?.(item); });
    list.append(option);
    return option;
  });
  let current = -1;
  function choose(index) {
    if (index < 0 || index >= options.length) return;
    if (current >= 0) {
      options[current].setAttribute('aria-selected', 'false');
      options[current].tabIndex = -1;
    }
    current = index;
    options[index].setAttribute('aria-selected', 'true');
    options[index].tabIndex = 0;
    options[index].focus({ preventScroll: false });
    onChoose?.(items[index], index);
  }
  list.onkeydown = (event) => {
    const at = Math.max(current, options.indexOf(document.activeElement));
    const page = 10;
    const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: options.length - 1,
      PageDown: Math.min(options.length - 1, at + page), PageUp: Math.max(0, at - page) };
    if (event.key in moves) {
      event.preventDefault();
      choose(moves[event.key]);
    } else if ((event.key === 'Enter' || event.key === ' ') && at >= 0) {
      event.preventDefault();
      if (at !== current) choose(at);
      onActivate?.(items[at]);
    }
  };
  return options;
}
