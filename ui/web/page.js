'use strict';
// The page: passes each user action to the core and draws the core's view
// and colours after every change; the form itself is the page's markup.
(function () {
  const page = document.getElementById('window');
  const root = document.documentElement;
  let core, view;
  const elements = [];  // by control slot, as the core lists their colours
  const rowsOf = [];    // by column: the row elements
  const lists = [];     // by column
  const radios = [[], []];  // by measure, by sex

  const css = (c) => 'rgb(' + c.join(',') + ')';
  const set = (el, name, value) => el.style.setProperty(name, value);

  function listenOption(input, measure, sex) {
    input.addEventListener('change', () => { if (input.checked) core._antropo_turn_on(measure, sex); });
  }

  function listenList(list, column) {
    list.addEventListener('keydown', (e) => {
      const count = view.columns[column].rows.length;
      const now = view.columns[column].selected;
      const step = Math.max(1, Math.floor(list.clientHeight / (rowsOf[column][0] || list).offsetHeight));
      const to = { ArrowUp: now - 1, ArrowDown: now + 1, Home: 0, End: count - 1,
                   PageUp: now - step, PageDown: now + step }[e.key];
      if (to === undefined || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      core._antropo_select_row(column, Math.min(count - 1, Math.max(0, to)));
    });
    list.addEventListener('click', (e) => {
      const row = rowsOf[column].indexOf(e.target.closest('.row'));
      if (row >= 0) core._antropo_select_row(column, row);
    });
  }

  // The form is in the page already, written from the window description
  // when the page was built: its controls are found, not made.
  function bind() {
    for (const el of page.querySelectorAll('[data-control]')) elements[Number(el.id.slice(1))] = el;
    for (const label of page.querySelectorAll('.option')) {
      const measure = Number(label.dataset.measure), sex = Number(label.dataset.sex);
      const input = label.querySelector('input');
      listenOption(input, measure, sex);
      radios[measure][sex] = input;
    }
    for (const list of page.querySelectorAll('.list')) {
      const column = Number(list.dataset.column);
      listenList(list, column);
      lists[column] = list;
      rowsOf[column] = [];
    }
  }

  // The browser's colours, read as the desktop windows read the system's.
  function systemColour(name) {
    const probe = document.createElement('span');
    probe.style.color = name;
    page.append(probe);
    const m = getComputedStyle(probe).color.match(/\d+(\.\d+)?/g).map(Number);
    probe.remove();
    return (m[0] << 16) | (m[1] << 8) | m[2];
  }

  function paint() {
    const forced = matchMedia('(forced-colors: active)').matches;
    const colours = JSON.parse(core.UTF8ToString(core._antropo_colours(
      systemColour('Canvas'), systemColour('CanvasText'), systemColour('ButtonFace'), systemColour('ButtonText'),
      systemColour('Highlight'), systemColour('HighlightText'), forced ? 1 : 0)));
    set(root, '--window', css(colours.window));
    colours.controls.forEach((c, slot) => {
      const el = elements[slot];
      if (!el) return;
      if (c.own) {
        set(el, '--bg', css(c.painted.background));
        set(el, '--fg', css(c.painted.text));
      }
      set(el, '--cue', css(c.cue));
    });
    set(root, '--sel-bg', css(colours.selectionUnfocused.background));
    set(root, '--sel-fg', css(colours.selectionUnfocused.text));
    set(root, '--self-bg', css(colours.selectionFocused.background));
    set(root, '--self-fg', css(colours.selectionFocused.text));
  }

  // Everything the view holds, drawn again after every change.
  function render(next) {
    view = next;
    document.getElementById('answer').textContent = view.answer;
    view.columns.forEach((column, c) => {
      const list = lists[c];
      const rows = rowsOf[c];
      while (rows.length > column.rows.length) rows.pop().remove();
      column.rows.forEach((text, r) => {
        if (!rows[r]) {
          const row = document.createElement('div');
          row.className = 'row';
          row.setAttribute('role', 'option');
          row.id = 'r' + c + '-' + r;
          list.append(row);
          rows[r] = row;
        }
        if (rows[r].textContent !== text) rows[r].textContent = text;
        const selected = r === column.selected;
        rows[r].setAttribute('aria-selected', String(selected));
        if (selected) rows[r].setAttribute('aria-describedby', 'answer');
        else rows[r].removeAttribute('aria-describedby');
      });
      // The focus sits on the selected row, which a screen reader says with the answer.
      rows.forEach((row, r) => { row.tabIndex = r === column.selected ? 0 : -1; });
      const current = rows[column.selected];
      if (current) {
        if (list.contains(document.activeElement) && document.activeElement !== current)
          current.focus({ preventScroll: true });
        // Rows are a fraction of a pixel high: measured exactly, the last row shows whole.
        const box = list.getBoundingClientRect(), row = current.getBoundingClientRect();
        const top = row.top - box.top - list.clientTop, bottom = row.bottom - box.top - list.clientTop;
        if (top < 0) list.scrollTop += Math.floor(top);
        else if (bottom > list.clientHeight) list.scrollTop += Math.ceil(bottom - list.clientHeight);
      }
    });
    view.chosen.forEach((sex, s) => radios[s].forEach((input, i) => { input.checked = i === sex; }));
  }

  // The core is compiled and started before this script goes on (the module
  // is small enough to compile at once), so the first frame already shows the form.
  const module = { viewChanged: (v) => render(v), onRuntimeInitialized: () => start(module) };
  function start(module) {
    core = module;
    bind();
    paint();
    for (const query of ['(prefers-color-scheme: dark)', '(forced-colors: active)'])
      matchMedia(query).addEventListener('change', paint);
    core._antropo_load();
    page.querySelector('[data-first-focus]').focus({ preventScroll: true });
    if (window.isSecureContext && location.protocol !== 'file:' && 'serviceWorker' in navigator) {
      const manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'antropo.webmanifest';
      document.head.append(manifest);
      navigator.serviceWorker.register('antropo-sw.js');
    }
  }
  AntropoCore(module);
})();
