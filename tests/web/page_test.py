#!/usr/bin/python3
"""The page in a real browser, driven as its user drives it.

page_test.py --browser chromium|webkit --site DIR --page FILE --expected JSON
             --work DIR [--axe AXE_JS] CASE...

Cases: behaviour, texts, look, reflow, schemes, a11y, axe, offline.
Expected values come from tests/shared (written out as JSON by the build),
never from the page."""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'shared'))
import pixels  # noqa: E402
import screen_rule  # noqa: E402

failures = []


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def equal(got, want, what):
    return check(got == want, f'{what}: {got!r}' + ('' if got == want else f' (expected {want!r})'))


# Each control's fill on screen; None is the browser's own.
CAPTION, GIRL, BOY = 'caption', 'girl', 'boy'
FILLS = {'Label1(0)': CAPTION, 'Frame1': CAPTION, 'Option1(0)': GIRL, 'Option1(1)': BOY,
         'Frame2': CAPTION, 'Option2(0)': GIRL, 'Option2(1)': BOY,
         'Label1(1)': CAPTION, 'Label1(2)': CAPTION, 'Label1(3)': CAPTION}


def controls(expected):
    """The design's controls in pixels at 96 dpi (twips / 15), relative to the
    window, the options relative to their frame, with their fills."""
    px = expected['twipsPerPixel']
    places = {p['name']: p for p in expected['places']}
    out = []
    for name, p in places.items():
        frame = places['Frame1' if name.startswith('Option1') else 'Frame2'] if name.startswith('Option') else None
        left, top = (p['left'] - frame['left'], p['top'] - frame['top']) if frame else (p['left'], p['top'])
        out.append((name, (left // px, top // px, p['width'] // px, p['height'] // px), FILLS.get(name)))
    return out


def window_size(expected):
    return [expected['clientWidth'] // expected['twipsPerPixel'], expected['clientHeight'] // expected['twipsPerPixel']]


FOCUS_ORDER = ['Text1(0)', 'Option1', 'Option2', 'List1(0)', 'List1(1)', 'List1(2)']


# The form is drawn from its markup at once; it answers once the core has
# started, when the page stops calling itself busy.
LIVE = ("!!document.querySelector('[role=listbox] .row.selected')"
        " && !document.getElementById('window').hasAttribute('aria-busy')")


class Page:
    def __init__(self, args, width=800, height=600, chromium_args=()):
        self.args = args
        self.browser = args.browser
        if self.browser == 'chromium':
            options = webdriver.ChromeOptions()
            options.binary_location = '/usr/bin/chromium'
            profile = os.path.join(args.work, f'profile-{time.monotonic_ns()}')
            for a in ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                      '--disable-component-update', '--disable-sync', '--disable-default-apps',
                      '--force-device-scale-factor=1', f'--user-data-dir={profile}', '--lang=bg',
                      f'--crash-dumps-dir={os.path.join(args.work, "crashes")}',
                      f'--window-size={width},{height}', *chromium_args]:
                options.add_argument(a)
            if os.geteuid() == 0:
                options.add_argument('--no-sandbox')
            options.set_capability('goog:loggingPrefs', {'performance': 'ALL'})
            service = webdriver.ChromeService('/usr/bin/chromedriver',
                                              log_output=os.path.join(args.work, 'chromedriver.log')) \
                if hasattr(webdriver, 'ChromeService') else \
                webdriver.chrome.service.Service('/usr/bin/chromedriver',
                                                 log_path=os.path.join(args.work, 'chromedriver.log'))
            self.driver = webdriver.Chrome(service=service, options=options)
            self.viewport(width, height)
        else:
            options = webdriver.WebKitGTKOptions()
            options.binary_location = args.webkit_browser
            options.add_argument('--automation')
            self.driver = webdriver.WebKitGTK(executable_path='/usr/bin/WebKitWebDriver', options=options,
                                              service_log_path=os.path.join(args.work, 'webkitdriver.log'))
            self.driver.set_window_size(width, height)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def viewport(self, width, height, scale=1):
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': False})

    def open(self, url=None):
        self.driver.get(url or 'file://' + os.path.join(self.args.site, self.args.page))
        for _ in range(200):
            if self.js('return ' + LIVE):
                return
            time.sleep(0.05)
        raise RuntimeError('the page never showed its columns')

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, condition, seconds=2):
        for _ in range(int(seconds / 0.05)):
            if self.js('return ' + condition):
                return True
            time.sleep(0.05)
        return False

    def painted(self):
        """Returns once the browser has drawn what the page holds now."""
        self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'requestAnimationFrame(() => requestAnimationFrame(() => done()));')

    def quit(self):
        self.driver.quit()

    def control(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-control="{name}"]')

    def rect(self, name):
        return self.js("const r = document.querySelector(`[data-control=\"${arguments[0]}\"]`)"
                       ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height];", name)

    def screenshot(self):
        return pixels.Image(self.driver.get_screenshot_as_png())

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click_at(self, x, y):
        self.press_at(x, y)
        time.sleep(0.5)  # the page gives the focus a moment after a click

    def press_at(self, x, y):
        if self.browser == 'chromium':
            for kind in ('mousePressed', 'mouseReleased'):
                self.cdp('Input.dispatchMouseEvent',
                         {'type': kind, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})
        else:
            body = self.driver.find_element(By.TAG_NAME, 'body')
            r = self.js('const r = document.body.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]')
            ActionChains(self.driver).move_to_element_with_offset(
                body, int(x - r[0] - r[2] / 2), int(y - r[1] - r[3] / 2)).click().perform()

    def tap_at(self, x, y):
        if self.browser == 'chromium':
            self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
            self.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
            time.sleep(0.5)
        else:
            self.click_at(x, y)

    def row_centre(self, column, row):
        return self.js("const r = document.querySelectorAll(`[data-control=\"List1(${arguments[0]})\"] [role=option]`)"
                       "[arguments[1]]; r.scrollIntoView({block: 'nearest'}); const b = r.getBoundingClientRect();"
                       "return [b.left + b.width / 2, b.top + b.height / 2];", column, row)

    def state(self):
        """What the user sees in the controls."""
        return self.js("""
            const lists = [0, 1, 2].map(c => document.querySelector(`[data-control="List1(${c})"]`));
            const radio = n => [0, 1].map(i => document.querySelector(`[data-control="${n}(${i})"] input`).checked);
            const f = document.activeElement;
            return {
              rows: lists.map(l => [...l.querySelectorAll('[role=option]')].map(o => o.textContent)),
              selected: lists.map(l => [...l.querySelectorAll('[role=option]')]
                                  .findIndex(o => o.classList.contains('selected'))),
              weight: radio('Option1'), height: radio('Option2'),
              answer: document.getElementById(
                (document.querySelector('[role=option].selected') || f).getAttribute('aria-describedby')
                || 'none')?.textContent,
              focus: (f.closest('[data-control]') || f).dataset.control || f.tagName,
            };""")

    def ax_nodes(self):
        return self.cdp('Accessibility.getFullAXTree')['nodes']


def value(node, key):
    v = node.get(key)
    return v.get('value') if isinstance(v, dict) else None


def prop(node, name):
    for p in node.get('properties', []):
        if p['name'] == name:
            return p['value'].get('value')
    return None


# ---------------------------------------------------------------- behaviour

def expect_view(page, expected, row, ws, hs, focus, step):
    s = page.state()
    screen = {'rows': s['rows'], 'selected': s['selected'], 'on': [s['weight'], s['height']], 'answers': [s['answer']]}
    problem = screen_rule.problem_against(expected, screen, {'row': row, 'weight': ws, 'height': hs})
    check(problem is None, f'{step}: {problem or "the columns, the options and the answer"}')
    if focus:
        equal(s['focus'], focus, f'{step}: focus')
    if page.browser == 'chromium':
        ax_after_change(page, screen_rule.answer(expected, row, ws, hs), focus, step)
        pixels_after_change(page, row, focus, step)


def ax_after_change(page, answer, focus, step):
    focused = [n for n in page.ax_nodes()
               if prop(n, 'focused') and not n.get('ignored') and value(n, 'role') != 'RootWebArea']
    equal(len(focused), 1, f'{step}: focused accessible nodes')
    if focused and focus and not focus.startswith('Text'):
        equal(value(focused[0], 'description'), answer, f'{step}: description of the focused {value(focused[0], "role")}')


def pixels_after_change(page, row, focus, step):
    """The selected row of each column painted as selected, the focused
    column's in the full highlight, the others quieter: one screenshot."""
    rows = page.js("""
        return [0, 1, 2].map(c => {
          const list = document.querySelector(`[data-control="List1(${c})"]`);
          const box = list.getBoundingClientRect();
          const rows = [...list.querySelectorAll('[role=option]')].map(r => r.getBoundingClientRect());
          const seen = rows.map((r, i) => [i, r]).filter(([i, r]) => r.top >= box.top && r.bottom <= box.bottom);
          const other = seen.find(([i]) => i !== arguments[0]);
          return {selected: [rows[arguments[0]].left + 2, rows[arguments[0]].top + rows[arguments[0]].height / 2],
                  other: other && [other[1].left + 2, other[1].top + other[1].height / 2], visible:
                  seen.some(([i]) => i === arguments[0])};
        });""", row)
    image = page.screenshot()
    fills = []
    for c, r in enumerate(rows):
        check(r['visible'], f'{step}: List1({c}) shows its selected row')
        fills.append(image.pixel(int(r['selected'][0]), int(r['selected'][1])))
        if r['other']:
            base = image.pixel(int(r['other'][0]), int(r['other'][1]))
            check(base != fills[-1], f'{step}: List1({c}) row {row} stands out from the other rows on screen')
    for c in range(3):
        if focus == f'List1({c})':
            check(all(fills[c] != fills[o] for o in range(3) if o != c),
                  f'{step}: the focused column\'s selected row in its own fill')


KEYS = {'tab': Keys.TAB, 'up': Keys.ARROW_UP, 'down': Keys.ARROW_DOWN, 'left': Keys.ARROW_LEFT,
        'right': Keys.ARROW_RIGHT, 'home': Keys.HOME, 'end': Keys.END}


# By the walk's frame: Option1 holds the weight's two options, Option2 the height's.
OPTION_ARRAYS = ('Option1', 'Option2')


def control_name(focus):
    """The page's name for where the walk says the focus is."""
    if focus['on'] == 'text':
        return 'Text1(0)'
    if focus['on'] == 'option':
        return f'{OPTION_ARRAYS[focus["frame"]]}({focus["sex"]})'
    return f'List1({focus["column"]})'


def take(page, action):
    """A step of the shared walk as the page's user takes it."""
    what = action['do']
    if what == 'press':
        if action['key'] == 'shiftTab':
            page.chord(Keys.SHIFT, Keys.TAB)
        else:
            page.keys(KEYS[action['key']])
        return
    if what in ('clickRow', 'tapRow'):
        x, y = page.row_centre(action['column'], action['row'])
    else:
        r = page.rect(control_name({'on': 'option', 'frame': action['frame'], 'sex': action['sex']}))
        x, y = r[0] + r[2] / 2, r[1] + r[3] / 2
    (page.tap_at if what.startswith('tap') else page.click_at)(x, y)


def expect_shows(page, expected, shows, step):
    expect_view(page, expected, shows['row'], shows['weight'], shows['height'], control_name(shows['focus']), step)


def behaviour(page, expected):
    page.open()
    expect_shows(page, expected, expected['startUp'], 'start-up')
    equal(page.js('return document.activeElement.scrollTop'), 0, 'start-up: text scrolled to its beginning')

    shows = expected['startUp']
    for step in expected['walk']:
        take(page, step['action'])
        shows = step['after']
        expect_shows(page, expected, shows, step['name'])
    # Shift+Tab from the last column walks the same order back, from wherever the walk ends.
    for _ in range(6):
        if page.state()['focus'] == 'List1(2)':
            break
        page.keys(Keys.TAB)
    equal(page.state()['focus'], 'List1(2)', 'Tab reaches the last column')
    on = [f'{OPTION_ARRAYS[frame]}({shows[("weight", "height")[frame]]})' for frame in (1, 0)]
    for want in ['List1(1)', 'List1(0)', *on, 'Text1(0)']:
        page.chord(Keys.SHIFT, Keys.TAB)
        equal(page.state()['focus'], want, 'Shift+Tab reaches')
    page.quit()


def texts(page, expected):
    page.open()
    t = page.js("""
        const q = n => document.querySelector(`[data-control="${n}"]`);
        return {
          title: document.title, heading: q('Label1(0)').textContent, headingTag: q('Label1(0)').tagName,
          captions: [1, 2, 3].map(i => q(`Label1(${i})`).textContent),
          frames: [q('Frame1').querySelector('legend').textContent, q('Frame2').querySelector('legend').textContent],
          options: ['Option1(0)', 'Option1(1)', 'Option2(0)', 'Option2(1)'].map(n => q(n).textContent),
          text: q('Text1(0)').defaultValue, shown: q('Text1(0)').value, name: q('Text1(0)').getAttribute('aria-label'),
          readOnly: q('Text1(0)').readOnly,
          font: getComputedStyle(q('Label1(0)')).fontFamily, size: getComputedStyle(q('Label1(0)')).fontSize,
          weight: getComputedStyle(q('Text1(0)')).fontWeight,
        };""")
    equal(t['title'], expected['title'], 'page title')
    equal(t['heading'], expected['heading'], 'heading')
    equal(t['headingTag'], 'H1', 'the heading is a heading')
    equal(t['captions'], expected['captions'], 'column captions')
    equal(t['frames'], [expected['weightFrame'], expected['heightFrame']], 'frame captions with their blanks')
    equal(t['options'], [expected['girl'], expected['boy']] * 2, 'option texts')
    equal(t['text'], ''.join(p + '\r\n' for p in expected['paragraphs']), 'explanatory text, CR LF kept')
    equal(t['shown'], ''.join(p + '\n' for p in expected['paragraphs']), 'explanatory text as shown')
    equal(t['name'], expected['textName'], 'the text\'s name')
    check(t['readOnly'], 'the text is read-only')
    check(t['font'].startswith(f'"{expected["fontFamily"]}"'), f'font family first: {t["font"]}')
    equal(t['size'], f'{expected["fontPoints"] * 96 // 72}px', 'font size (12 pt)')
    equal(t['weight'], str(expected['fontWeight']), 'font weight')
    if page.browser == 'chromium':
        # The font the text is drawn in: Times New Roman or one with its metrics.
        page.cdp('DOM.enable')
        page.cdp('CSS.enable')
        document = page.cdp('DOM.getDocument')['root']['nodeId']
        node = page.cdp('DOM.querySelector', {'nodeId': document, 'selector': '[data-control="Label1(0)"]'})['nodeId']
        fonts = [f['familyName'] for f in page.cdp('CSS.getPlatformFontsForNode', {'nodeId': node})['fonts']]
        check(bool(fonts) and all(f in ('Times New Roman', 'Liberation Serif', 'Tinos') for f in fonts),
              f'the heading is drawn in Times New Roman or a font with its metrics: {fonts}')
    # Typing changes nothing; the text can be selected and copied.
    page.keys('абв', Keys.DELETE, Keys.BACK_SPACE)
    equal(page.js('return document.activeElement.value'), t['shown'], 'typing into the text changes nothing')
    page.keys(Keys.PAGE_DOWN)
    check(page.wait('document.activeElement.scrollTop > 0'), 'Page Down scrolls the text')
    page.chord(Keys.CONTROL, 'a')
    equal(page.js('const t = document.activeElement; return t.selectionEnd - t.selectionStart'),
          len(t['shown']), 'Ctrl+A selects the whole text')
    page.quit()


# ---------------------------------------------------------------- look

def fill_of(expected, fill):
    return tuple({CAPTION: expected['captionColour'], GIRL: expected['girlColour'],
                  BOY: expected['boyColour']}[fill])


def look(page, expected):
    page.open()
    win = page.rect('Label1(0)')
    origin = page.js("const r = document.getElementById('window').getBoundingClientRect(); "
                     "return [r.left, r.top, r.width, r.height]")
    equal([round(v) for v in origin[2:]], window_size(expected), 'window size in CSS px')
    page.js('document.activeElement.blur()')
    # A browser may hand out its picture before its first paint has reached
    # it (WebKit's MiniBrowser, now and then, a white one): the picture is
    # read once the window's own fill is on it, or after ten seconds as it is.
    at = (int(origin[0] + 3), int(origin[1] + 200))
    deadline = time.monotonic() + 10
    image = page.screenshot()
    while image.pixel(*at) != tuple(expected['windowColour']) and time.monotonic() < deadline:
        time.sleep(0.2)
        image = page.screenshot()
    frames = {'Frame1': None, 'Frame2': None}
    for name, (left, top, width, height), fill in controls(expected):
        base = origin
        if name.startswith('Option'):
            base = frames['Frame1' if name.startswith('Option1') else 'Frame2']
        r = page.rect(name)
        got = [round(r[0] - base[0]), round(r[1] - base[1]), round(r[2]), round(r[3])]
        equal(got, [left, top, width, height], f'{name} geometry')
        if name in frames:
            frames[name] = r
        if fill:
            # Inside the rectangle, off the text and the frame's border.
            x, y = int(r[0] + r[2] - 4), int(r[1] + r[3] - 5)
            equal(image.pixel(x, y), fill_of(expected, fill), f'{name} fill on screen')
    equal(image.pixel(int(origin[0] + 3), int(origin[1] + 200)), tuple(expected['windowColour']),
          'window fill on screen')
    equal(image.pixel(int(origin[0] + origin[2] + 20), int(origin[1] + 20)), tuple(expected['windowColour']),
          'the page around the window has its fill')
    focus_cues(page, 'light')
    page.quit()


def focus_cues(page, what):
    """The focus visible on every control that takes it, at 3:1 or more."""
    for name in ['Text1(0)', 'Option1(0)', 'Option1(1)', 'Option2(0)', 'Option2(1)',
                 'List1(0)', 'List1(1)', 'List1(2)']:
        page.js("const c = document.querySelector(`[data-control=\"${arguments[0]}\"]`);"
                "(c.querySelector('input, [role=option][tabindex=\"0\"]') || c).focus();", name)
        r = page.rect(name)
        x, y, h = int(r[0]), int(r[1]) + 3, int(r[3]) - 6
        page.painted()
        edge = page.screenshot().region(x, y, 3, h)
        page.js('document.activeElement.blur()')
        page.painted()
        image = page.screenshot()
        unfocused = image.region(x, y, 3, h)
        # The cue against the control's own surface just inside it.
        inside = pixels.text_contrast(image.region(x + 4, y, int(r[2]) - 8, h))[0]
        changed = [f for f, u in zip(edge, unfocused) if f != u]
        check(bool(changed), f'{what}: {name}: the focus shows on screen')
        ratio = max((pixels.contrast(f, inside) for f in changed), default=0)
        check(ratio >= 3, f'{what}: {name}: the focus cue reads at {ratio:.1f}:1 on {inside}')


def reflow(page, expected):
    for width, height, scale, what in [(320, 640, 1, '320 CSS px'), (640, 400, 2, '200 % zoom')]:
        page.viewport(width, height, scale)
        page.open()
        m = page.js("""
            const d = document.documentElement;
            const names = [...document.querySelectorAll('[data-control]')].map(e => e.dataset.control);
            const clipped = [...document.querySelectorAll('.label, legend, .option')]
              .filter(e => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
              .map(e => e.dataset.control || e.textContent);
            const outside = [...document.querySelectorAll('[data-control]')].filter(e => {
              const r = e.getBoundingClientRect(); return r.left < 0 || r.right > d.clientWidth + 0.5; })
              .map(e => e.dataset.control);
            const focusables = [...document.querySelectorAll('[data-control]')]
              .filter(e => e.matches('textarea, [role=listbox]') || e.querySelector('input'))
              .map(e => ({n: e.dataset.control, top: e.getBoundingClientRect().top}));
            return {scrollWidth: d.scrollWidth, width: d.clientWidth, clipped, outside, focusables,
                    size: getComputedStyle(document.querySelector('.label')).fontSize};""")
        check(m['scrollWidth'] <= m['width'], f'{what}: no horizontal scrolling ({m["scrollWidth"]} <= {m["width"]})')
        equal(m['clipped'], [], f'{what}: no text cut off')
        equal(m['outside'], [], f'{what}: every control inside the width')
        equal(m['size'], '16px', f'{what}: text not shrunk')
        if width == 320:
            # The narrow layout's order on screen: the switches, the three columns beside each other, the text.
            tops = {f['n']: f['top'] for f in m['focusables'] if not f['n'].startswith('Option')}
            check(len({tops[f'List1({c})'] for c in range(3)}) == 1 and tops['Text1(0)'] > tops['List1(0)'],
                  f'{what}: the three columns side by side, the text below them')
            expect_view(page, expected, 0, 0, 0, 'Text1(0)', f'{what}: start-up')
            x, y = page.row_centre(2, 5)
            page.tap_at(x, y)
            expect_view(page, expected, 5, 0, 0, 'List1(2)', f'{what}: tap row 5 of the height column')
    page.quit()


def schemes(page, expected):
    for features, what in [([{'name': 'prefers-color-scheme', 'value': 'dark'}], 'dark'),
                           ([{'name': 'forced-colors', 'value': 'active'}], 'forced colours'),
                           ([{'name': 'forced-colors', 'value': 'active'},
                             {'name': 'prefers-color-scheme', 'value': 'dark'}], 'forced colours, dark')]:
        page.cdp('Emulation.setEmulatedMedia', {'features': features})
        page.open()
        page.js('document.activeElement.blur()')
        image = page.screenshot()
        names = [n for n, _, _ in controls(expected) if not n.startswith('Frame')]
        for name in names:
            r = page.rect(name)
            fill, ratio = pixels.text_contrast(image.region(int(r[0]) + 3, int(r[1]) + 3,
                                                            int(r[2]) - 20 if 'List' in name or 'Text' in name
                                                            else int(r[2]) - 6, int(r[3]) - 6))
            check(ratio >= 4.5, f'{what}: {name} text reads at {ratio:.2f}:1 on {fill}')
        # The selected rows, focused and not.
        page.click_at(*page.row_centre(1, 0))
        image = page.screenshot()
        for c in range(3):
            row = page.js("const b = document.querySelector(`[data-control=\"List1(${arguments[0]})\"] "
                          ".selected`).getBoundingClientRect(); return [b.left, b.top, b.width, b.height]", c)
            fill, ratio = pixels.text_contrast(image.region(int(row[0]), int(row[1]), int(row[2]), int(row[3])))
            check(ratio >= 4.5, f'{what}: selected row of List1({c}) reads at {ratio:.2f}:1')
        focus_cues(page, what)
        page.cdp('Emulation.setEmulatedMedia', {'features': []})
    page.quit()


# ---------------------------------------------------------------- accessibility

def a11y(page, expected):
    page.open()
    nodes = [n for n in page.ax_nodes() if not n.get('ignored')]
    by_role = {}
    for n in nodes:
        by_role.setdefault(value(n, 'role'), []).append(n)
    names = lambda role: [value(n, 'name') for n in by_role.get(role, [])]  # noqa: E731
    equal(names('heading'), [expected['heading']], 'heading')
    equal(names('listbox'), expected['captions'], 'listboxes named by their captions')
    equal(sorted(names('radio')), sorted([expected['girl'], expected['boy']] * 2), 'radio buttons')
    groups = [n for n in by_role.get('group', []) if value(n, 'name')]
    equal([value(n, 'name') for n in groups], [expected['captions'][1], expected['captions'][2]],
          'frames are groups named by their word')
    ids = {n['nodeId']: n for n in page.ax_nodes()}

    def radios_in(group):
        out, todo = [], list(group.get('childIds', []))
        while todo:
            n = ids.get(todo.pop(0))
            if n is None:
                continue
            if value(n, 'role') == 'radio':
                out.append(value(n, 'name'))
            todo += n.get('childIds', [])
        return out
    for g in groups:
        equal(radios_in(g), [expected['girl'], expected['boy']], f'radios in the group {value(g, "name")}')
    text = [n for n in nodes if value(n, 'role') == 'textbox']
    equal([value(n, 'name') for n in text], [expected['textName']], 'the text box and its name')
    check(text and prop(text[0], 'readonly'), 'the text box is read-only')
    check(text and prop(text[0], 'multiline'), 'the text box is multi-line')
    options = [n for n in by_role.get('option', [])]
    equal([value(n, 'name') for n in options],
          expected['ages'] + expected['weights'][0] + expected['heights'][0], 'the rows')
    described = [value(n, 'description') for n in nodes if value(n, 'description')]
    # The current row of each column and each radio carry the answer, nothing else does.
    equal(described, [expected['answers'][0]] * 7, 'the answer on every option and every current row')
    # After a change the answer is said once: as the focused node's description, with no live region too.
    live = [n for n in nodes if prop(n, 'live') not in (None, 'off')]
    equal(live, [], 'no live region repeats the answer')
    page.click_at(*page.row_centre(0, 0))
    page.keys(Keys.ARROW_DOWN)
    ax_after_change(page, expected['answers'][4], 'List1(0)', 'Down in the age column')
    page.chord(Keys.SHIFT, Keys.TAB)
    page.keys(Keys.ARROW_RIGHT)
    ax_after_change(page, expected['answers'][5], 'Option2(1)', 'Right in the height frame')
    focused = [n for n in page.ax_nodes() if prop(n, 'focused') and value(n, 'role') != 'RootWebArea']
    equal([value(n, 'name') for n in focused], [expected['boy']], 'the focused node is the boy\'s option')
    page.quit()


def axe(page, expected):
    with open(page.args.axe, encoding='utf-8') as f:
        source = f.read()
    for features, width, what in [([], 800, 'light'), ([{'name': 'prefers-color-scheme', 'value': 'dark'}], 800, 'dark'),
                                  ([], 320, '320 CSS px')]:
        page.viewport(width, 600)
        page.cdp('Emulation.setEmulatedMedia', {'features': features})
        page.open()
        page.js(source)
        result = page.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then(r => done({violations: r.violations.map(v => v.id + ': ' + v.nodes.map("
            "n => n.target.join(' ')).join(', ')), passes: r.passes.length}), e => done({error: String(e)}));")
        check('error' not in result, f'{what}: axe-core ran {result}')
        equal(result.get('violations'), [], f'{what}: axe-core violations ({result.get("passes")} rules passed)')
    page.quit()


# ---------------------------------------------------------------- offline

def requests(page):
    urls = []
    for entry in page.driver.get_log('performance'):
        message = json.loads(entry['message'])['message']
        if message['method'] == 'Network.requestWillBeSent':
            urls.append(message['params']['request']['url'])
    return urls


def offline(page, expected):
    # From a file: nothing asked of any other place, nothing stored.
    page.driver.get_log('performance')  # what the browser did before the page
    page.open()
    x, y = page.row_centre(0, 2)
    page.click_at(x, y)
    expect_view(page, expected, 2, 0, 0, 'List1(0)', 'from file://: click row 2')
    urls = requests(page)
    equal([u for u in urls if not u.startswith('file://') and not u.startswith('data:')], [],
          'from file://: no request beyond the file')
    equal(page.js('return [localStorage.length, sessionStorage.length, document.cookie]'), [0, 0, ''],
          'from file://: nothing stored')

    # From a web server: installable, and once loaded it works with the server gone.
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=page.args.site)
    handler.log_message = lambda *a: None
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f'http://127.0.0.1:{server.server_address[1]}'
    url = f'{origin}/{page.args.page}'
    page.open(url)
    ready = page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.ready.then(() => done(true), () => done(false));")
    check(ready, 'served: the service worker is ready')
    manifest = page.cdp('Page.getAppManifest')
    equal(manifest.get('errors'), [], 'served: the manifest parses')
    for _ in range(50):
        errors = page.cdp('Page.getInstallabilityErrors').get('installabilityErrors')
        if not errors:
            break
        time.sleep(0.1)
    equal(errors, [], 'served: installable as an app')
    urls = requests(page)
    equal([u for u in urls if not u.startswith(origin) and not u.startswith('data:')], [],
          'served: no request leaves the origin')
    server.shutdown()
    server.server_close()
    page.cdp('Network.enable')
    page.cdp('Network.emulateNetworkConditions',
             {'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
    page.open(url)
    expect_view(page, expected, 0, 0, 0, 'Text1(0)', 'offline: start-up')
    x, y = page.row_centre(1, 4)
    page.click_at(x, y)
    expect_view(page, expected, 4, 0, 0, 'List1(1)', 'offline: click row 4 of the weight column')
    page.quit()


CASES = {'behaviour': behaviour, 'texts': texts, 'look': look, 'reflow': reflow, 'schemes': schemes,
         'a11y': a11y, 'axe': axe, 'offline': offline}


def main(cases=CASES):
    parser = argparse.ArgumentParser()
    parser.add_argument('--browser', default='chromium')
    parser.add_argument('--site', required=True)
    parser.add_argument('--page', required=True)
    parser.add_argument('--expected', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--axe')
    parser.add_argument('--webkit-browser', default='/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser')
    parser.add_argument('cases', nargs='+')
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    # What the browsers keep beside their profiles (crash reports, media and
    # shader caches) stays in the work folder too.
    for name in ('XDG_CONFIG_HOME', 'XDG_CACHE_HOME', 'XDG_DATA_HOME'):
        os.environ[name] = os.path.join(args.work, name.lower())
    with open(args.expected, encoding='utf-8') as f:
        expected = json.load(f)
    for case in args.cases:
        print(f'--- {case} ({args.browser})', flush=True)
        page = Page(args)
        try:
            cases[case](page, expected)
        except Exception as e:  # a broken step fails the case, and the browser still goes
            check(False, f'{case}: {type(e).__name__}: {e}')
            try:
                page.quit()
            except Exception:
                pass
    shutil.rmtree(args.work, ignore_errors=True)
    if failures:
        print(f'{len(failures)} failed', flush=True)
        sys.exit(1)
    print('all passed')


if __name__ == '__main__':
    main()
