'use strict';
// The page: builds the window from the description the core hands it, passes
// each user action to the core and draws the core's view after every change.
(function () {
  const page = document.getElementById('window');
  const root = document.documentElement;
  let core, layout, view;
  const elements = [];  // by control slot
  const rowsOf = [];    // by column: the row elements
  const lists = [];     // by column
  const radios = [[], []];  // by switch, by sex

  const css = (c) => 'rgb(' + c.join(',') + ')';
  const set = (el, name, value) => el.style.setProperty(name, value);

  function place(el, c) {
    set(el, '--l', c.rect[0] + 'px');
    set(el, '--t', c.rect[1] + 'px');
    set(el, '--cw', c.rect[2] + 'px');
    set(el, '--ch', c.rect[3] + 'px');
  }

  function make(tag, className, c) {
    const el = document.createElement(tag);
    el.className = className;
    el.id = 'c' + layout.controls.indexOf(c);
    el.dataset.control = c.name;
    place(el, c);
    elements[layout.controls.indexOf(c)] = el;
    return el;
  }

  function frameFor(slot) {
    if (elements[slot]) return elements[slot].firstChild;
    const c = layout.controls[slot];
    const frame = make('div', 'frame painted', c);
    const fieldset = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = c.text;
    // The caption's blanks centre its word on the frame's edge; the group's name is the word.
    fieldset.setAttribute('aria-label', c.accessibleName);
    fieldset.append(legend);
    frame.append(fieldset);
    page.append(frame);
    return fieldset;
  }

  function buildOption(c) {
    const label = make('label', 'option painted', c);
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = layout.controls[c.group].name;
    input.setAttribute('aria-describedby', 'answer');
    input.addEventListener('change', () => { if (input.checked) core._antropo_turn_on(c.measure, c.sex); });
    label.append(input, c.text);
    radios[c.measure][c.sex] = input;
    frameFor(c.container).append(label);
  }

  function buildList(c) {
    const caption = layout.controls[c.caption];
    const label = make('div', 'label painted', caption);
    label.textContent = caption.text;
    page.append(label);
    const list = make('div', 'list', c);
    list.setAttribute('role', 'listbox');
    list.setAttribute('aria-labelledby', label.id);
    const column = c.column;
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
    lists[column] = list;
    rowsOf[column] = [];
    page.append(list);
  }

  function build() {
    const win = layout.window;
    document.title = win.title;
    set(root, '--w', win.width + 'px');
    set(root, '--h', win.height + 'px');
    set(root, '--font', '"' + win.fontFamily + '", "Liberation Serif", Tinos, "Times", serif');
    set(root, '--size', win.fontPoints + 'pt');
    set(root, '--weight', String(win.fontWeight));
    set(root, '--cue-width', layout.focusCueWidth + 'px');
    layout.controls.forEach((c) => {
      if (c.heading) {
        const h = make('h1', 'label painted', c);
        h.textContent = c.text;
        page.append(h);
      }
    });
    for (const slot of layout.focusOrder) {
      const c = layout.controls[slot];
      if (c.kind === 'option') buildOption(c);
      else if (c.kind === 'list') buildList(c);
      else if (c.kind === 'text') {
        const text = make('textarea', 'text', c);
        text.readOnly = true;
        text.textContent = c.text;
        text.setAttribute('aria-label', c.accessibleName);
        text.spellcheck = false;
        page.append(text);
      }
    }
    const answer = document.createElement('p');
    answer.id = 'answer';
    answer.className = 'answer';
    page.append(answer);
    // Narrower than the window itself: one column, nothing cut off.
    const narrow = matchMedia('(max-width: ' + (win.width - 1) + 'px)');
    const reflow = () => root.classList.toggle('narrow', narrow.matches);
    narrow.addEventListener('change', reflow);
    reflow();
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
  const module = { viewChanged: (v) => { if (layout) render(v); }, onRuntimeInitialized: () => start(module) };
  function start(module) {
    core = module;
    layout = JSON.parse(core.UTF8ToString(core._antropo_layout()));
    build();
    paint();
    for (const query of ['(prefers-color-scheme: dark)', '(forced-colors: active)'])
      matchMedia(query).addEventListener('change', paint);
    core._antropo_load();
    elements[layout.focusOrder[0]].focus({ preventScroll: true });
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
