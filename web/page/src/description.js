// The picture in words, for a learner who hears the page: the core's
// description of the picture shown (zelva.describe, the words of
// `zelva-render --describe`) is the picture's long description
// (aria-describedby) and stands in a panel beside it. It follows what the
// drawing buttons report: the picture drawn up to a number of moves, a step,
// an explanation line, a cleared picture. (What a step drew is said by the
// page's status line, which is live.)
const texts = {
  en: { heading: 'What the picture shows', cleared: 'The picture is empty: it has been cleared.' },
  cs: { heading: 'Co je na obrázku', cleared: 'Obrázek je prázdný: byl vymazán.' },
};

export function createDescription({ core, canvas, panel, heading, language, script, scriptFile }) {
  canvas.setAttribute('aria-describedby', panel.id);
  let round = 0;
  let shown = null;  // the description shown, in the language asked for, or null once cleared

  const textsNow = () => texts[language()] ?? texts.en;

  function write() {
    panel.textContent = shown ? shown.text : textsNow().cleared;
  }

  // Counts each description shown, so that the page's tests can wait for it.
  function counted() {
    document.body.dataset.descriptions = String(Number(document.body.dataset.descriptions ?? 0) + 1);
  }

  function describe(options) {
    const file = scriptFile();
    const inLanguage = { ...options, language: language() };
    if (file) return file.help.describe(inLanguage);
    return new Promise((resolve) => resolve(core.describe(script(), inLanguage)));
  }

  let asked = null;  // the options of the description shown
  function show(options) {
    asked = options;
    const mine = ++round;
    panel.setAttribute('aria-busy', 'true');
    describe(options).then((description) => {
      if (mine !== round) return;
      shown = description;
      write();
    }, (error) => {
      if (mine !== round) return;
      shown = null;
      panel.textContent = error.message;
    }).finally(() => {
      if (mine !== round) return;
      panel.removeAttribute('aria-busy');
      counted();
    });
  }

  function clear() {
    round += 1;
    shown = null;
    panel.removeAttribute('aria-busy');
    write();
    counted();
  }

  // What the page reported, with its values: the picture it now shows.
  function follow(what, ...values) {
    if (what === 'drawn') show({ limit: values[0] });
    else if (what === 'stepped') show({ limit: Math.max(0, values[0]), mark: true });
    else if (what === 'explained') show({ limit: values[1] });
    else if (what === 'cleared') clear();
  }

  // The description is worded by the core: a new language asks it again.
  function relabel() {
    heading.textContent = textsNow().heading;
    if (shown && asked) {
      show(asked);
      return;
    }
    write();
    counted();
  }

  return { follow, relabel };
}
