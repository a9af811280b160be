#!/usr/bin/python3
"""The page on a phone and at 320 CSS px, with and without the user's own
text spacing, and what it asks of the network: its Content-Security-Policy,
its service worker, its language and its app manifest from a subfolder.

phone_test.py (the options of page_test.py) CASE...

Cases: markup, phone, narrow, policy, worker, lang, install."""
import base64
import functools
import hashlib
import html.parser
import http.server
import json
import os
import shutil
import sys
import threading
import time
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(__file__))
import page_test  # noqa: E402
from page_test import check, equal  # noqa: E402

# WCAG 2.2's text spacing (1.4.12), as a user's style sheet gives it. It is
# adopted, not put in as an element, which the page's policy would refuse.
TEXT_SPACING = """
const sheet = new CSSStyleSheet();
sheet.replaceSync('* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
                  + ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }');
document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];"""

MEASURE = """
const box = e => { const r = e.getBoundingClientRect();
                   return {l: r.left, t: r.top, r: r.right, b: r.bottom, w: r.width, h: r.height}; };
const q = s => [...document.querySelectorAll(s)];
const d = document.documentElement;
const lists = [0, 1, 2].map(c => document.querySelector(`[data-control="List1(${c})"]`));
return {
  scrollWidth: d.scrollWidth, width: d.clientWidth, main: box(document.getElementById('window')),
  rows: lists.map(l => q(`#${l.id} [role=option]`).map(box)),
  lists: lists.map(box), scrolled: lists.map(l => [l.scrollTop, l.scrollHeight - l.clientHeight]),
  selected: lists.map(l => box(l.querySelector('.row.selected'))),
  options: q('.option').map(e => [e.dataset.control, box(e)]),
  blocks: q('#window > [data-control]').map(e => [e.dataset.control, box(e)]),
  frames: q('.frame').map(f => [f.dataset.control, box(f), box(f.querySelector('legend'))]),
  clipped: q('.label, legend, .option').filter(e => e.scrollWidth > e.clientWidth + 1
                                              || e.scrollHeight > e.clientHeight + 1)
             .map(e => e.dataset.control || e.textContent.trim()),
};"""


def overlap(a, b):
    return min(a['r'], b['r']) - max(a['l'], b['l']) > 0.5 and min(a['b'], b['b']) - max(a['t'], b['t']) > 0.5


def inside(a, outer):
    return a['l'] >= outer['l'] - 0.5 and a['r'] <= outer['r'] + 0.5 and a['t'] >= outer['t'] - 0.5 \
        and a['b'] <= outer['b'] + 0.5


def on_one_line(boxes):
    return max(b['t'] for b in boxes) - min(b['t'] for b in boxes) <= 0.5 and \
        max(b['b'] for b in boxes) - min(b['b'] for b in boxes) <= 0.5


def narrow_layout(page, what):
    """Heading, both switches, the three columns side by side with all their
    rows, a row reading across, then the text; targets of 24 px; nothing
    overlapping, cut off or scrolling sideways."""
    m = page.js(MEASURE)
    check(m['scrollWidth'] <= m['width'], f'{what}: no horizontal scrolling ({m["scrollWidth"]} <= {m["width"]})')
    equal(m['clipped'], [], f'{what}: no text cut off')
    blocks = dict(m['blocks'])
    equal([f'{a} and {b}' for i, (a, ra) in enumerate(m['blocks']) for b, rb in m['blocks'][i + 1:]
           if overlap(ra, rb)], [], f'{what}: controls overlapping')
    order = [['Label1(0)'], ['Frame1'], ['Frame2'], ['Label1(1)', 'Label1(2)', 'Label1(3)'],
             ['List1(0)', 'List1(1)', 'List1(2)'], ['Text1(0)']]
    for above, below in zip(order, order[1:]):
        check(max(blocks[a]['b'] for a in above) <= min(blocks[b]['t'] for b in below) + 0.5,
              f'{what}: {", ".join(above)} above {", ".join(below)}')
    widths = [b['w'] for b in m['lists']]
    check(max(widths) - min(widths) <= 1 and all(0.28 <= w / m['main']['w'] <= 0.34 for w in widths),
          f'{what}: the three columns a third of the width each ({[round(w) for w in widths]} of {m["main"]["w"]:.0f})')
    check(m['lists'][0]['r'] <= m['lists'][1]['l'] and m['lists'][1]['r'] <= m['lists'][2]['l'],
          f'{what}: the columns side by side in their order')
    for c, (rows, box, (top, more)) in enumerate(zip(m['rows'], m['lists'], m['scrolled'])):
        check(len(rows) == 6 and all(inside(r, box) for r in rows) and top == 0 and more <= 0,
              f'{what}: List1({c}) shows all {len(rows)} rows without scrolling')
    check(all(on_one_line([m['rows'][c][r] for c in range(3)]) for r in range(6)),
          f'{what}: each row reads across the three columns')
    check(on_one_line(m['selected']), f'{what}: the selected rows on one line')
    small = [n for n, b in m['options'] if b['h'] < 24 or b['w'] < 24] + \
        [f'List1({c}) row {r}' for c in range(3) for r, b in enumerate(m['rows'][c]) if b['h'] < 24 or b['w'] < 24]
    equal(small, [], f'{what}: targets under 24 px')
    options = dict(m['options'])
    for name, frame, legend in m['frames']:
        own = [options[f'Option{name[-1]}({i})'] for i in range(2)]
        check(all(inside(o, frame) for o in own) and not overlap(*own), f'{what}: {name}: its options inside it, apart')
        check(abs((legend['l'] + legend['r']) / 2 - (frame['l'] + frame['r']) / 2) <= 2 and inside(legend, frame),
              f'{what}: {name}: its word centred on its edge')
    return m


def narrow_walk(page, expected, what):
    """Each layout and spacing; then a row chosen by a finger (or the mouse)
    reads across."""
    for spacing in (False, True):
        how = what + (', WCAG text spacing' if spacing else '')
        page.open()
        if spacing:
            page.js(TEXT_SPACING)
        page.painted()
        narrow_layout(page, how)
        for column, row in ((1, 4), (2, 1), (0, 5)):
            page.tap_at(*page.row_centre(column, row))
            s = page.state()
            equal(s['selected'], [row] * 3, f'{how}: tap row {row} of List1({column})')
            equal(s['answer'], expected['answers'][row * 4], f'{how}: the answer after the tap')
            check(on_one_line(page.js(MEASURE)['selected']), f'{how}: after the tap the selected rows on one line')
        r = page.rect('Option2(1)')
        page.tap_at(r[0] + r[2] / 2, r[1] + r[3] / 2)
        equal(page.state()['height'], [False, True], f'{how}: tap the boy in the height frame')


def phone(page, expected):
    # A phone: 360 x 740 CSS px at three device pixels to one, a touch screen.
    page.cdp('Emulation.setDeviceMetricsOverride', {'width': 360, 'height': 740, 'deviceScaleFactor': 3, 'mobile': True})
    page.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
    page.open()
    check(page.js("return matchMedia('(pointer: coarse)').matches"), 'phone: the browser reports a touch screen')
    narrow_walk(page, expected, 'phone 360 px')
    # A touch screen as wide as a desktop gets the layout for fingers too.
    page.cdp('Emulation.setDeviceMetricsOverride', {'width': 1024, 'height': 768, 'deviceScaleFactor': 2, 'mobile': True})
    page.open()
    narrow_layout(page, 'tablet 1024 px, touch')
    page.quit()


def narrow(page, expected):
    if page.browser == 'chromium':
        page.viewport(320, 640)
    else:
        page.driver.set_window_size(320, 640)
    page.open()
    width = page.js('return document.documentElement.clientWidth')
    # WebKit's MiniBrowser keeps its window wider than 320 px (447 here),
    # which is still narrower than the window.
    check(width <= 330 if page.browser == 'chromium' else width < page_test.window_size(expected)[0],
          f'narrow: the page is {width} CSS px wide')
    narrow_walk(page, expected, f'{width} px')
    if page.browser == 'webkit':
        narrow_in_frame(page, expected)
    # At the desktop's width, with the user's text spacing: the options grow
    # inside their frames, the frames' words stay centred, nothing is cut off.
    if page.browser == 'chromium':
        page.viewport(800, 600)
    else:
        page.driver.set_window_size(800, 600)
    page.open()
    page.js(TEXT_SPACING)
    page.painted()
    m = page.js(MEASURE)
    check(m['scrollWidth'] <= m['width'], f'800 px, WCAG text spacing: no horizontal scrolling')
    equal(m['clipped'], [], '800 px, WCAG text spacing: no text cut off')
    options = dict(m['options'])
    for name, frame, legend in m['frames']:
        own = [options[f'Option{name[-1]}({i})'] for i in range(2)]
        check(all(inside(o, frame) for o in own) and not overlap(*own),
              f'800 px, WCAG text spacing: {name}: its options inside it, apart')
        check(abs((legend['l'] + legend['r']) / 2 - (frame['l'] + frame['r']) / 2) <= 2 and inside(legend, frame),
              f'800 px, WCAG text spacing: {name}: its word centred on its edge')
    if page.browser == 'chromium':
        # Just wider than the window, too low for it: the vertical scroll bar
        # takes its share, and the layout counts it.
        for wide in range(page_test.window_size(expected)[0], page_test.window_size(expected)[0] + 16, 7):
            page.viewport(wide, 300)
            page.open()
            d = page.js('const d = document.documentElement; return [d.scrollWidth, d.clientWidth, d.scrollHeight]')
            check(d[0] <= d[1], f'{wide} x 300 px with a vertical scroll bar: no horizontal scrolling ({d})')
    page.quit()


def narrow_in_frame(page, expected):
    """WebKit's MiniBrowser goes no narrower than about 447 px: there the
    page is tried at 320 px as the frame of another page of its host."""
    root = os.path.join(page.args.work, 'framed')
    shutil.copytree(page.args.site, root)
    with open(os.path.join(root, 'frame.html'), 'w', encoding='utf-8') as f:
        f.write(f'<!DOCTYPE html><html lang="bg"><title>frame</title><body style="margin:0">'
                f'<iframe src="{page.args.page}" style="width:320px;height:700px;border:0"></iframe>')
    site = Site(root)
    plain_open = page.open

    def open_in_frame(url=None):
        page.driver.switch_to.default_content()
        page.driver.get(f'{site.origin}/frame.html')
        page.driver.switch_to.frame(page.driver.find_element(page_test.By.TAG_NAME, 'iframe'))
        if not page.wait(page_test.LIVE, 10):
            raise RuntimeError('the framed page never showed its columns')
    page.open = open_in_frame
    try:
        page.open()
        width = page.js('return document.documentElement.clientWidth')
        check(300 <= width <= 320, f'framed: the page is {width} CSS px wide')
        narrow_walk(page, expected, f'framed {width} px')
    finally:
        page.open = plain_open
        page.driver.switch_to.default_content()
        site.stop()


# ---------------------------------------------------------------- served

class Site(http.server.ThreadingHTTPServer):
    """Serves a folder on 127.0.0.1 and records the paths asked for."""

    def __init__(self, folder, root='/'):
        self.folder, self.root, self.own = folder, root, []
        super().__init__(('127.0.0.1', 0), functools.partial(SiteHandler, site=self))
        threading.Thread(target=self.serve_forever, daemon=True).start()
        self.origin = f'http://127.0.0.1:{self.server_address[1]}'

    def stop(self):
        self.shutdown()
        self.server_close()


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, site, **kwargs):
        self.site = site
        super().__init__(*args, directory=site.folder, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if not path.startswith(self.site.root):
            return self.send_error(404)
        self.site.own.append(path)
        self.path = '/' + path[len(self.site.root):]
        super().do_GET()

    do_HEAD = do_GET


class CspParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.csp, self.scripts, self.styles, self.lang, self._in = None, [], [], None, None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'meta' and (a.get('http-equiv') or '').lower() == 'content-security-policy':
            self.csp = a.get('content')
        if tag == 'html':
            self.lang = a.get('lang')
        self._in = tag if tag in ('script', 'style') else None
        if self._in:
            (self.scripts if tag == 'script' else self.styles).append('')

    def handle_endtag(self, tag):
        self._in = None

    def handle_data(self, data):
        if self._in:
            (self.scripts if self._in == 'script' else self.styles)[-1] += data


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode() + "'"


# The directives for the files the page asks for when served: its manifest,
# its service worker and its icons, from its own place.
SERVED_FILES = {'manifest-src', 'worker-src', 'img-src'}
NONE_NEEDED = {'default-src', 'base-uri', 'form-action', 'object-src'}


def policy_rules(page_file):
    with open(page_file, encoding='utf-8') as f:
        parser = CspParser()
        parser.feed(f.read())
    check(parser.csp is not None, 'the page sets a Content-Security-Policy')
    directives = {}
    for part in (parser.csp or '').split(';'):
        words = part.split()
        if words:
            check(words[0] not in directives, f'policy: {words[0]} once')
            directives[words[0]] = words[1:]
    hashes = {'script-src': {sha256(s) for s in parser.scripts}, 'style-src': {sha256(s) for s in parser.styles}}
    for name, sources in directives.items():
        allowed = set()
        if name in hashes:
            allowed |= hashes[name]
        if name == 'script-src':
            allowed.add("'wasm-unsafe-eval'")  # the core is WebAssembly
        if name in SERVED_FILES:
            allowed.add("'self'")
        if name in NONE_NEEDED:
            allowed.add("'none'")
        stray = [s for s in sources if s not in allowed]
        equal(stray, [], f'policy: {name} allows nothing but {sorted(allowed)}')
    for name, want in hashes.items():
        equal(sorted(set(directives.get(name, [])) & want), sorted(want), f'policy: {name} names every inline piece')
    for name in sorted(NONE_NEEDED):
        equal(directives.get(name), ["'none'"], f'policy: {name}')


def policy(page, expected):
    """The policy as written, then as the browser holds to it: an image, a
    script, a style and a fetch from another origin put into the served page
    are refused and never reach that origin."""
    policy_rules(os.path.join(page.args.site, page.args.page))
    site = Site(page.args.site)
    other = Site(page.args.site)
    probe = """
        const done = arguments[arguments.length - 1], other = arguments[0], refused = [];
        document.addEventListener('securitypolicyviolation', e => refused.push(e.effectiveDirective));
        const img = new Image(); img.src = other + '/antropo-256.png'; document.body.append(img);
        const script = document.createElement('script'); script.src = other + '/antropo-sw.js';
        document.body.append(script);
        const link = document.createElement('link'); link.rel = 'stylesheet'; link.href = other + '/antropo.svg';
        document.head.append(link);
        fetch(other + '/antropo.webmanifest', {mode: 'no-cors'}).catch(() => {});
        setTimeout(() => done(refused), 1000);"""
    page.open(f'{site.origin}/{page.args.page}')
    refused = set(page.driver.execute_async_script(probe, other.origin))
    equal(other.own, [], 'served: the other origin was asked for nothing')
    equal(sorted(refused & {'img-src', 'script-src-elem', 'style-src-elem', 'connect-src'}),
          ['connect-src', 'img-src', 'script-src-elem', 'style-src-elem'],
          'served: image, script, style and fetch from another origin refused')
    if page.browser == 'chromium':
        # The same without the policy reaches the other origin: the probe sees what it claims to.
        page.cdp('Page.setBypassCSP', {'enabled': True})
        page.open(f'{site.origin}/{page.args.page}')
        page.driver.execute_async_script(probe, other.origin)
        check(len(set(other.own)) == 4, f'without the policy the other origin is asked: {sorted(set(other.own))}')
    site.stop()
    other.stop()
    page.quit()


def network_log(path):
    """(URL, initiator) of every request in a Chromium network log."""
    with open(path, encoding='utf-8') as f:
        log = json.load(f)
    start = log['constants']['logEventTypes']['URL_REQUEST_START_JOB']
    return [(e['params']['url'], e['params'].get('initiator')) for e in log['events']
            if e['type'] == start and e.get('params', {}).get('url')]


def worker(page, expected):
    """Every request the page starts while served, installed as an offline
    app, looking for a newer version and reloaded goes to its own origin:
    the service worker's included, which the page's own log does not see.
    The browser's network log names each request's initiator; the browser's
    own requests (its updates, its search engine) have none."""
    page.quit()
    site = Site(page.args.site)
    log = os.path.join(page.args.work, 'netlog.json')
    page = page_test.Page(page.args, chromium_args=[f'--log-net-log={log}'])
    try:
        page.open(f'{site.origin}/{page.args.page}')
        ready = page.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(r => r.update()).then(() => done(true), () => done(false));")
        check(ready, 'served: the service worker is ready and looked for a newer version')
        check(page.wait('!!navigator.serviceWorker.controller', 5), 'served: the service worker serves the page')
        page.open(f'{site.origin}/{page.args.page}')
        page.tap_at(*page.row_centre(1, 3))
        time.sleep(1)
    finally:
        page.quit()
        site.stop()
    started = [url for url, initiator in network_log(log) if initiator == site.origin]
    check('/antropo-256.png' in [urllib.parse.urlsplit(u).path for u in started],
          f'served: the worker\'s own requests are in the log ({len(started)} requests)')
    equal([u for u in started if not u.startswith(site.origin + '/')], [],
          'served: no request to another site, the worker\'s included')
    # The page names its icon, so the host is not asked for one of its own.
    equal([p for p in site.own if p == '/favicon.ico'], [], 'served: no request for /favicon.ico')
    check('/antropo.svg' in site.own, 'served: the icon the page names is fetched')


def lang(page, expected):
    page.open()
    l = page.js("""
        const texts = [...document.querySelectorAll('body *')].filter(e => [...e.childNodes]
          .some(n => n.nodeType === Node.TEXT_NODE && n.textContent.trim()));
        return {page: document.documentElement.lang, texts: texts.length,
                other: texts.filter(e => !e.matches(':lang(bg)')).map(e => e.dataset.control || e.tagName),
                langs: [...new Set([...document.querySelectorAll('[lang]')].map(e => e.lang))]};""")
    equal(l['page'], 'bg', 'the page is declared Bulgarian')
    equal(l['langs'], ['bg'], 'no part of the page declares another language')
    check(l['texts'] >= 10 and not l['other'], f'every one of its {l["texts"]} texts is Bulgarian: {l["other"]}')
    with open(os.path.join(page.args.site, 'antropo.webmanifest'), encoding='utf-8') as f:
        equal(json.load(f).get('lang'), 'bg', 'the app\'s manifest is Bulgarian')
    page.quit()


def install(page, expected):
    """The app put into a subfolder of a host: the manifest's start URL and
    scope are that folder, it installs, and its start URL opens the app."""
    folder = '/schools/antropo/'
    root = os.path.join(page.args.work, 'host')
    shutil.copytree(page.args.site, root + folder)
    site = Site(root, '/')
    try:
        page_url = f'{site.origin}{folder}{page.args.page}'
        page.open(page_url)
        check(page.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => done(true), () => done(false));"), 'subfolder: the worker is ready')
        manifest = page.cdp('Page.getAppManifest')
        equal(manifest.get('errors'), [], 'subfolder: the manifest parses')
        data = json.loads(manifest.get('data') or '{}')
        base = manifest.get('url') or ''
        equal(base, f'{site.origin}{folder}antropo.webmanifest', 'subfolder: the manifest beside the page')
        start = urllib.parse.urljoin(base, data.get('start_url', ''))
        scope = urllib.parse.urljoin(base, data.get('scope', '.'))
        beside = urllib.parse.urljoin(base, '.')
        equal(scope, beside, 'subfolder: the app\'s scope is the manifest\'s folder')
        check(start.startswith(beside) and start.startswith(scope), f'subfolder: the start URL in that folder: {start}')
        errors = None
        for _ in range(50):
            errors = page.cdp('Page.getInstallabilityErrors').get('installabilityErrors')
            if not errors:
                break
            time.sleep(0.1)
        equal(errors, [], 'subfolder: installable as an app')
        try:
            status = urllib.request.urlopen(start, timeout=5).status
        except Exception as e:  # a 404 among them
            status = str(e)
        equal(status, 200, 'subfolder: the host has the start URL')
        page.driver.get(start)
        check(page.wait(page_test.LIVE, 5),
              'subfolder: the installed app opens on its form')
    finally:
        page.quit()
        site.stop()


class ControlParser(html.parser.HTMLParser):
    """The controls the page's file holds as written, before any script."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.controls, self.open = {}, []

    def handle_starttag(self, tag, attrs):
        if tag in ('input', 'meta', 'link', 'br', 'img'):  # no end tag, no text
            return
        name = dict(attrs).get('data-control')
        if name:
            self.controls[name] = ''
        self.open.append(name)

    def handle_endtag(self, tag):
        if self.open:
            self.open.pop()

    def handle_data(self, data):
        for name in self.open:
            if name:
                self.controls[name] += data


def markup(page, expected):
    """The form is in the built file, and laid out as designed with the
    page's scripts never run."""
    with open(os.path.join(page.args.site, page.args.page), encoding='utf-8') as f:
        parser = ControlParser()
        parser.feed(f.read())
    names = [n for n, _, _ in page_test.controls(expected)]
    equal(sorted(set(names) - set(parser.controls)), [], 'in the file: every control of the window')
    c = parser.controls
    equal([c.get('Label1(0)'), c.get('Label1(1)'), c.get('Label1(2)'), c.get('Label1(3)')],
          [expected['heading']] + expected['captions'], 'in the file: the heading and the captions')
    equal([c.get('Option1(0)'), c.get('Option1(1)'), c.get('Option2(0)'), c.get('Option2(1)')],
          [expected['girl'], expected['boy']] * 2, 'in the file: the options')
    equal(c.get('Text1(0)'), ''.join(p + '\r\n' for p in expected['paragraphs']), 'in the file: the text, CR LF kept')
    page.cdp('Emulation.setScriptExecutionDisabled', {'value': True})
    page.driver.get('file://' + os.path.join(page.args.site, page.args.page))
    origin = page.js("const r = document.getElementById('window').getBoundingClientRect(); return [r.left, r.top]")
    check(page.js('return !window.AntropoCore'), 'no script ran')
    frames = {}
    for name, (left, top, width, height), _ in page_test.controls(expected):
        r = page.rect(name)
        base = frames.get('Frame1' if name.startswith('Option1') else 'Frame2') if name.startswith('Option') else origin
        equal([round(r[0] - base[0]), round(r[1] - base[1]), round(r[2]), round(r[3])], [left, top, width, height],
              f'without script: {name} geometry')
        if name.startswith('Frame'):
            frames[name] = r
    page.quit()


CASES = {'markup': markup, 'phone': phone, 'narrow': narrow, 'policy': policy, 'worker': worker, 'lang': lang, 'install': install}

if __name__ == '__main__':
    page_test.main(CASES)
