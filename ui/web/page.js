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
  // Set only when it changes: a browser tells a reader of every setting.
  const attribute = (el, name, value) => {
    if (el.getAttribute(name) === value) return;
    if (value === null) el.removeAttribute(name);
    else el.setAttribute(name, value);
  };
  const set = (el, name, value) => el.style.setProperty(name, value);

  // Where a user's action leaves the focus: the column or the frame it chose
  // in, found again after the core's answer, as the node there may be new.
  let target = null;
  const focusNode = (to) => to && (to[0] === 'list' ? rowsOf[to[1]][view.columns[to[1]].selected]
                                                   : radios[to[1]][view.chosen[to[1]]]);
  function focusOn(to) {
    const node = focusNode(to);
    if (node && document.activeElement !== node) node.focus({ preventScroll: true });
  }
  // The choice is made first and the focus moves after, once, to a node that
  // already says the new answer: a screen reader hears it once and never an old one.
  let settling = 0;
  function act(to, choose, pointer) {
    clearTimeout(settling);
    render(view);
    const left = document.activeElement;
    target = to;
    try { choose(); } finally { target = null; }
    // The control the focus leaves says no answer until the focus has gone:
    // the new one would be heard there first.
    const leaving = focusNode(to) !== left && left.hasAttribute('aria-describedby');
    if (leaving) {
      attribute(left, 'aria-describedby', null);
      made.set(left, null);
    }
    // After a click the focus moves a moment later: Orca looks under the
    // pointer when the button went down, and follows a control that already
    // has the focus by then without a word.
    if (!pointer) focusOn(to);
    settling = setTimeout(() => {
      if (pointer) focusOn(to);
      if (leaving && left !== document.activeElement)
        attribute(left, 'aria-describedby', left.matches('input, .selected') ? 'answer' : null);
    }, 300);
  }

  // A press gives no focus: the focus moves when a click chooses, so a right
  // click, a press slid off or dragged away leaves it where the choice is.
  const noFocusOnPress = (e) => e.preventDefault();

  function listenOption(label, measure, sex) {
    let pressed = false;  // a label passes a click on to its option as if from no pointer
    label.addEventListener('mousedown', (e) => { pressed = true; noFocusOnPress(e); });
    // Space and a click (also a reader's) come as a click; the browser's own
    // arrows would move the focus before the choice, so they are the page's.
    label.addEventListener('click', (e) => {
      if (e.target !== radios[measure][sex]) return;
      // Space on an option Orca's browse mode stands on (it need not have the
      // focus) changes that option in place: Orca hears the change there.
      const pointer = pressed || e.detail > 0;
      pressed = false;
      kept = pointer ? null : e.target;
      try { act(['option', measure], () => core._antropo_turn_on(measure, sex), pointer); } finally { kept = null; }
    });
    label.addEventListener('keydown', (e) => {
      pressed = false;
      if (!['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight'].includes(e.key) || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      act(['option', measure], () => core._antropo_turn_on(measure, Number(label.dataset.arrowSex)));
    });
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
      act(['list', column], () => core._antropo_select_row(column, Math.min(count - 1, Math.max(0, to))));
    });
    list.addEventListener('mousedown', (e) => { if (e.target.closest('.row')) noFocusOnPress(e); });
    list.addEventListener('click', (e) => {
      const row = rowsOf[column].indexOf(e.target.closest('.row'));
      if (row >= 0) act(['list', column], () => core._antropo_select_row(column, row), true);
    });
    // Only the column with the focus tells a reader of its selection: a change
    // in the others would be presented as if they had the focus.
    const selectable = (on) => rowsOf[column].forEach((row, r) =>
      attribute(row, 'aria-selected', String(on && r === view.columns[column].selected)));
    list.addEventListener('focusin', () => selectable(true));
    list.addEventListener('focusout', (e) => { if (!list.contains(e.relatedTarget)) selectable(false); });
  }

  // The form is in the page already, written from the window description
  // when the page was built: its controls are found, not made.
  function bind() {
    for (const el of page.querySelectorAll('[data-control]')) elements[Number(el.id.slice(1))] = el;
    for (const label of page.querySelectorAll('.option')) {
      const measure = Number(label.dataset.measure), sex = Number(label.dataset.sex);
      // The label is listened to, not its input, which a change may make anew.
      listenOption(label, measure, sex);
      radios[measure][sex] = label.querySelector('input');
    }
    for (const list of page.querySelectorAll('.list')) {
      const column = Number(list.dataset.column);
      listenList(list, column);
      lists[column] = list;
      rowsOf[column] = [...list.querySelectorAll('.row')];
    }
    // The start-up view is in the markup too, written by the same core when
    // the page was built: its nodes already say what they were made to say.
    const answer = document.getElementById('answer').textContent;
    for (const rows of rowsOf)
      for (const row of rows) made.set(row, row.classList.contains('selected') ? row.textContent + '\n' + answer : row.textContent);
    for (const pair of radios) for (const input of pair) made.set(input, answer);
    // Orca's WebKitGtk script takes the object its caret last moved in (the
    // text, once focused first or read with the arrows) for where it already
    // stands, and drops that object's focus: the text would be entered
    // without a word, and the control left for it found again in silence.
    // So once the focus has gone on to another control the text is drawn
    // anew, which gives it an accessible object that reader has never stood
    // in; the node itself stays, and with it the caret and the selection
    // other engines' readers keep.
    page.addEventListener('focusout', (e) => {
      const text = e.target;
      if (!text.matches('textarea') || !page.contains(e.relatedTarget)) return;
      setTimeout(() => {
        if (document.activeElement === text) return;
        const scrolled = text.scrollTop;
        text.style.display = 'none';
        void text.offsetHeight;
        text.style.removeProperty('display');
        text.scrollTop = scrolled;
      });
    });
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

  // Everything the view holds, drawn again after every change. A node whose
  // name or answer changes is made anew: a reader keeps what it once read of
  // a node (WebKit tells it of no such change), so an old node would keep the
  // old value. The node with the focus is changed in place instead (a reader
  // that sees the node it is on go moves to whatever took its place), and
  // made anew at the next key or click, once the reader has moved on with the
  // focus; each row sits in a group of its own, so that a row made anew is
  // never taken for the focused one beside it.
  const made = new WeakMap();  // node: what it was made to say
  let kept = null;
  function renew(node, says, make, update) {
    if (node && made.get(node) === says) return node;
    if (node && (node === document.activeElement || node === kept)) {
      update(node);
      made.set(node, null);
      return node;
    }
    const fresh = make();
    made.set(fresh, says);
    if (node) node.replaceWith(fresh);
    return fresh;
  }
  // Tab and Shift+Tab go the browser's way, the page's own steps: the
  // control they reach may have to be made anew first, and WebKit loses the
  // focus event of a Tab whose key came while the page changed.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey || !view) return;
    const stops = [...page.querySelectorAll('textarea, input:checked, .row[tabindex="0"]')];
    const now = document.activeElement;
    const from = stops.findIndex((stop) => stop === now || (stop.name && stop.name === now.name));
    const to = from + (e.shiftKey ? -1 : 1);
    if (from < 0 || to < 0 || to >= stops.length) return;
    e.preventDefault();
    const c = lists.findIndex((list) => list.contains(stops[to]));
    const s = radios.findIndex((pair) => pair.includes(stops[to]));
    render(view);
    if (c >= 0 || s >= 0) focusOn(c >= 0 ? ['list', c] : ['option', s]);
    else stops[to].focus();
  }, true);

  function render(next) {
    const focused = target || focusedPlace();
    view = next;
    const answer = document.getElementById('answer');
    if (answer.textContent !== view.answer) answer.textContent = view.answer;
    view.columns.forEach((column, c) => {
      const list = lists[c];
      const rows = rowsOf[c];
      while (rows.length > column.rows.length) rows.pop().parentNode.remove();
      const shown = !!focused && focused[0] === 'list' && focused[1] === c;
      column.rows.forEach((text, r) => {
        const selected = r === column.selected;
        const update = (row) => {
          if (row.textContent !== text) row.textContent = text;
          attribute(row, 'aria-describedby', selected ? 'answer' : null);
        };
        rows[r] = renew(rows[r], selected ? text + '\n' + view.answer : text, () => {
          const row = document.createElement('div');
          row.className = 'row';
          row.setAttribute('role', 'option');
          row.id = 'r' + c + '-' + r;
          row.setAttribute('aria-posinset', String(r + 1));
          row.setAttribute('aria-setsize', String(column.rows.length));
          update(row);
          return row;
        }, update);
        if (!rows[r].parentNode) {
          const group = document.createElement('div');
          group.setAttribute('role', 'group');
          group.append(rows[r]);
          list.append(group);
        }
        if (rows[r].classList.contains('selected') !== selected) rows[r].classList.toggle('selected', selected);
        attribute(rows[r], 'aria-selected', String(selected && shown));
        // The focus sits on the selected row, which a screen reader says with the answer.
        attribute(rows[r], 'tabindex', selected ? '0' : '-1');
      });
      const current = rows[column.selected];
      if (current) {
        // Rows are a fraction of a pixel high: measured exactly, the last row shows whole.
        const box = list.getBoundingClientRect(), row = current.getBoundingClientRect();
        const top = row.top - box.top - list.clientTop, bottom = row.bottom - box.top - list.clientTop;
        if (top < 0) list.scrollTop += Math.floor(top);
        else if (bottom > list.clientHeight) list.scrollTop += Math.ceil(bottom - list.clientHeight);
      }
    });
    view.chosen.forEach((sex, s) => radios[s].forEach((input, i) => {
      const says = (node) => attribute(node, 'aria-describedby', 'answer');
      radios[s][i] = renew(input, view.answer, () => {
        const fresh = input.cloneNode(false);
        says(fresh);
        return fresh;
      }, says);
      if (radios[s][i].checked !== (i === sex)) radios[s][i].checked = i === sex;
    }));
    if (!target) focusOn(focused);
  }

  // Where the focus is among the columns and frames, if there.
  function focusedPlace() {
    const f = document.activeElement;
    const c = lists.findIndex((list) => list.contains(f));
    if (c >= 0) return ['list', c];
    const s = radios.findIndex((pair) => pair.includes(f));
    return s >= 0 ? ['option', s] : null;
  }

  // The core is compiled and started before this script goes on (the module
  // is small enough to compile at once), so the first frame already shows the form.
  let bound = false;
  const module = { viewChanged: (v) => { if (bound) render(v); }, onRuntimeInitialized: () => start(module) };
  function start(module) {
    core = module;
    bind();
    bound = true;
    paint();
    for (const query of ['(prefers-color-scheme: dark)', '(forced-colors: active)'])
      matchMedia(query).addEventListener('change', paint);
    core._antropo_load();
    page.querySelector('[data-first-focus]').focus({ preventScroll: true });
    page.removeAttribute('aria-busy');
    if (window.isSecureContext && location.protocol !== 'file:' && 'serviceWorker' in navigator) {
      const manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'antropo.webmanifest';
      document.head.append(manifest);
      navigator.serviceWorker.register('antropo-sw.js');
    }
  }
  // The form is drawn from the markup first; the core starts once that frame
  // is on the screen (the frame after it has begun), as compiling it would
  // otherwise hold the first picture back by its own time.
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => AntropoCore(module))));
})();
