#!/usr/bin/python3
"""The page as a blind pupil meets it in a browser: Orca runs against the
page in Chromium or in WebKitGTK's MiniBrowser, and the shared walk is
driven and judged through reader_walk.py (real keys and clicks, each click
held down for another length, the machine kept busy; after every step the
live answer, with whose values, once where the step changed it or moved the
focus onto a control, never another one, the value of a row it arrives at
as shown). What is the page's own is here: the browser started with a
profile of its own, Orca's focus mode in Chromium, then clicks inside the
column with the focus, and the pointer's corners: a right click, a press
slid off a column and a press dragged to another row choose nothing, say no
other answer and leave the focus where it was.

Usage: page_reader_test.py chromium|webkit PAGE EXPECTED_JSON   (inside desktop_session.sh)
EXPECTED_JSON is the build's expected_values.json, from tests/shared, with
the walk. Prints 'N passed, N failed'; exits non-zero on a failure."""
import json
import os
import subprocess
import sys
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

import reader_walk  # noqa: E402
from reader_walk import TIMEOUT, xdotool  # noqa: E402
import tally  # noqa: E402
from tally import check  # noqa: E402

BROWSER, PAGE = sys.argv[1], os.path.abspath(sys.argv[2])
with open(sys.argv[3], encoding="utf-8") as f:
    expected = json.load(f)
MINIBROWSER = os.environ.get("ANTROPO_MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")

if "walk" not in expected:
    print("SKIP: the build's expected values have no shared walk")
    sys.exit(0)

CAPTIONS = expected["captions"]


def fresh(obj):
    Atspi.Accessible.clear_cache(obj)
    return obj


def find(root, role, name):
    return pyatspi.findDescendant(fresh(root), lambda o: o.getRoleName() == role and o.name == name)


def centre(obj):
    box = fresh(obj).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


class PageReader(reader_walk.Reader):
    """Orca on the page in one browser."""

    def __init__(self):
        super().__init__(expected, f"page-{BROWSER}")
        self.browser = None
        self.doc = None

    def gone(self):
        """Every step after the browser or its engine's web process has died
        would only wait out its time."""
        if self.browser and self.browser.poll() is not None:
            return f"the browser exited with status {self.browser.returncode}"
        try:
            with open(os.path.join(self.work, "browser.log"), encoding="utf-8", errors="replace") as f:
                if "CRASHED" in f.read():
                    return "the browser's web process crashed (browser.log)"
        except FileNotFoundError:
            pass
        return None

    def row_object(self, column, text):
        return find(find(self.doc, "list box", CAPTIONS[column]), "list item", text)

    def row_centre(self, column, row, shows):
        # The rows as shown before the click: the weight and height columns
        # show the tables of the options on then.
        return centre(self.row_object(column, self.column_rows(column, shows)[row]))

    def option_centre(self, frame, sex):
        group = find(self.doc, "panel", CAPTIONS[frame + 1])
        if group is None:  # WebKit names the frame by its caption, blanks and all
            group = pyatspi.findDescendant(self.doc, lambda o: o.getRoleName() == "panel" and
                                           o.name.strip() == CAPTIONS[frame + 1])
        return centre(find(group, "radio button", self.sex_name(sex)))

    def visible_rows(self, column, shows):
        """The rows of a column that show whole, by index."""
        box = fresh(find(self.doc, "list box", CAPTIONS[column])).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        out = []
        for r, text in enumerate(self.column_rows(column, shows)):
            b = self.row_object(column, text).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if b.y >= box.y and b.y + b.height <= box.y + box.height:
                out.append(r)
        return out

    def start_browser(self):
        url = "file://" + PAGE
        if BROWSER == "chromium":
            profile = os.path.join(self.work, "profile")
            os.makedirs(os.path.join(profile, "Default"))
            # The page is Bulgarian and the browser may not be: no offer to translate it.
            with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
                f.write('{"translate": {"enabled": false}}')
            command = ["chromium", "--force-renderer-accessibility", "--no-first-run", "--no-default-browser-check",
                       "--disable-background-networking", "--disable-component-update", "--disable-sync",
                       "--disable-default-apps", "--disable-features=Translate", "--password-store=basic",
                       f"--user-data-dir={profile}", f"--crash-dumps-dir={os.path.join(self.work, 'crashes')}",
                       "--lang=bg", "--window-position=0,0", "--window-size=900,700", f"--app={url}"]
            if os.geteuid() == 0:
                command.insert(1, "--no-sandbox")
        else:
            command = [MINIBROWSER, "--geometry=900x700", url]
        log = open(os.path.join(self.work, "browser.log"), "w")
        self.browser = subprocess.Popen(command, env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.children.append(self.browser)

    def document(self):
        desktop = pyatspi.Registry.getDesktop(0)
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            for app in desktop:
                if app is None:
                    continue
                doc = pyatspi.findDescendant(app, lambda o: o.getRoleName() in ("document web", "document frame")
                                             and o.name == expected["title"])
                if doc is not None:
                    return doc
            time.sleep(0.5)
        raise SystemExit(f"FAIL no document named {expected['title']!r} on the accessibility bus")


reader = PageReader()
try:
    if not reader.start_orca():
        raise SystemExit(1)

    before = len(reader.utterances())
    reader.start_browser()
    reader.doc = reader.document()
    xdotool("search", "--sync", "--onlyvisible", "--name", expected["title"], "windowfocus", "--sync")
    said = reader.settle(before)
    print(f"start: {said}", flush=True)
    start_answer = reader.answer(expected["startUp"])
    check(not [s for s in said if reader.is_answer(s) and s != start_answer], f"start: said {said}")
    if BROWSER == "chromium":
        # Orca's browse mode reads a page as text, and its arrows move through
        # it; the walk's arrows are the page's, as in focus mode.
        before = len(reader.utterances())
        xdotool("key", "--delay", "150", "KP_Insert+a", "KP_Insert+a")
        said = reader.settle(before)
        check("Focus mode is sticky." in said, f"sticky focus mode: {said}")

    reader.busy()
    shows = reader.walk(expected["startUp"])
    if shows is None:
        tally.finish()

    # Clicks inside the column that has the focus, at each press length, and
    # from another control into it.
    for column in (0, 0, 0, 2, 2):
        row = [r for r in reader.visible_rows(column, shows) if r != shows["row"]][0]
        after = dict(shows, row=row, focus={"on": "list", "column": column, "frame": 0, "sex": 0})
        name = f"click row {row} of column {column}, the focus in {shows['focus']['on']} {shows['focus']['column']}"
        reader.step(name, {"do": "clickRow", "column": column, "row": row}, shows, after)
        shows = after

    # The pointer's corners, from there: none of them
    # chooses or says another answer, and the focus stays where the choice is
    # (Orca too in Chromium, but for the browser's context menu, after which
    # it goes where the browser puts its caret).
    stay = reader.locus_of_focus()
    now = reader.answer(shows)

    def other(column):
        return [r for r in reader.visible_rows(column, shows) if r != shows["row"]][0]

    def at(column, row):
        return list(map(str, reader.row_centre(column, row, shows)))

    corners = [
        ("press on a row slid off the column", lambda: xdotool(
            "mousemove", *at(1, other(1)), "mousedown", "1", "sleep", "0.2",
            "mousemove_relative", "--", "0", "200", "sleep", "0.2", "mouseup", "1")),
        ("press on a row dragged to another row", lambda: xdotool(
            "mousemove", *at(2, other(2)), "mousedown", "1", "sleep", "0.2",
            "mousemove", *at(2, shows["row"]), "sleep", "0.2", "mouseup", "1")),
        ("Where Am I after the presses", lambda: xdotool("key", "KP_Enter")),
        ("right click on a row", lambda: (reader.click_at(*map(int, at(0, other(0))), button="3"), time.sleep(0.5),
                                          xdotool("key", "Escape"))),
    ]
    for name, action in corners:
        before = len(reader.utterances())
        action()
        said = reader.settle(before)
        print(f"{name}: {said}", flush=True)
        check(all(s == now for s in said if reader.is_answer(s)) and "not selected." not in said, f"{name}: said {said}")
        if name.startswith("Where") and BROWSER == "chromium":
            said = reader.settle(before, now)
            check(now in said, f"{name}: the answer {now!r} not said")
        # Orca's WebKitGtk script follows the pointer's press to its caret; the page's focus stays.
        if not name.startswith("right") and BROWSER == "chromium":
            check(reader.locus_of_focus() == stay, f"{name}: Orca moved from {stay} to {reader.locus_of_focus()}")
finally:
    reader.finish()

tally.finish()
