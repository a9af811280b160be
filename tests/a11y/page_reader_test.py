#!/usr/bin/python3
"""The page as a blind pupil meets it in a browser: Orca runs against the
page in Chromium or in WebKitGTK's MiniBrowser, the shared walk is driven
with real keys and clicks (each click held down for another length, the
machine kept busy), and what Orca says is read from its debug log. After
every step Orca must say the live answer, with whose values, once where the
step changed it or moved the focus onto a control, and never another one;
the value of a row it arrives at must be the one shown. Then clicks inside
the column with the focus, and the pointer's corners: a right click, a press
slid off a column and a press dragged to another row choose nothing, say no
other answer and leave the focus where it was.

Usage: page_reader_test.py chromium|webkit PAGE EXPECTED_JSON   (inside desktop_session.sh)
EXPECTED_JSON is the build's expected_values.json, from tests/shared, with
the walk. Prints 'N passed, N failed'; exits non-zero on a failure."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

import orca_session
import tally  # noqa: E402
from tally import check  # noqa: E402

BROWSER, PAGE = sys.argv[1], os.path.abspath(sys.argv[2])
with open(sys.argv[3], encoding="utf-8") as f:
    expected = json.load(f)
browser = None
TIMEOUT = 40.0  # seconds for what Orca must say; generous for a loaded 2-core machine
QUIET = 1.5     # seconds without a new utterance: Orca has said all it will
PRESSES = (0.02, 0.15, 0.6)  # how long a click holds the button down, in turn
MINIBROWSER = os.environ.get("ANTROPO_MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")

if "walk" not in expected:
    print("SKIP: the build's expected values have no shared walk")
    sys.exit(0)

work = tempfile.mkdtemp(prefix="antropo-page-orca-")
# A fresh Orca and a fresh browser profile, as any new user has them.
env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
           XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"))
orca_log = os.path.join(work, "orca.log")
children = []
CAPTIONS = expected["captions"]
SEX_NAMES = (expected["girl"], expected["boy"])


def answer(row, weight, height):
    return expected["answers"][row * 4 + weight * 2 + height]


def is_answer(said):
    return said.startswith(CAPTIONS[0] + " ") and f", {CAPTIONS[1]} " in said


def utterances():
    return orca_session.utterances(orca_log)


def locus_of_focus():
    return orca_session.locus_of_focus(orca_log)


def browser_gone():
    """Why the page can no longer answer, if its browser or its engine's web
    process has died; every step after that would only wait out its time."""
    if browser and browser.poll() is not None:
        return f"the browser exited with status {browser.returncode}"
    try:
        with open(os.path.join(work, "browser.log"), encoding="utf-8", errors="replace") as f:
            if "CRASHED" in f.read():
                return "the browser's web process crashed (browser.log)"
    except FileNotFoundError:
        pass
    return None


def settle(before, want=None):
    """What Orca said after utterance `before`, once it has said `want` (if
    given) and then been quiet a while."""
    deadline = time.monotonic() + TIMEOUT
    while want and want not in utterances()[before:] and time.monotonic() < deadline:
        gone = browser_gone()
        if gone:
            check(False, gone)
            raise SystemExit(1)
        time.sleep(0.1)
    said, quiet_since = utterances()[before:], time.monotonic()
    while time.monotonic() - quiet_since < QUIET and time.monotonic() < deadline:
        time.sleep(0.1)
        now = utterances()[before:]
        if now != said:
            said, quiet_since = now, time.monotonic()
    return said


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


KEYS = {"tab": "Tab", "shiftTab": "shift+Tab", "up": "Up", "down": "Down", "left": "Left", "right": "Right",
        "home": "Home", "end": "End"}


def fresh(obj):
    Atspi.Accessible.clear_cache(obj)
    return obj


def document():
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


def find(root, role, name):
    return pyatspi.findDescendant(fresh(root), lambda o: o.getRoleName() == role and o.name == name)


def centre(obj):
    box = fresh(obj).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


press_at = 0


def click_at(x, y, button="1"):
    """A click as a hand makes it: the button held a while, each time another while."""
    global press_at
    held = PRESSES[press_at % len(PRESSES)]
    press_at += 1
    xdotool("mousemove", str(x), str(y), "mousedown", button, "sleep", str(held), "mouseup", button)


def row_value(column, row, weight, height):
    return [expected["ages"], expected["weights"][weight], expected["heights"][height]][column][row]


def row_object(doc, column, text):
    return find(find(doc, "list box", CAPTIONS[column]), "list item", text)


def visible_rows(doc, column, shows):
    """The rows of a column that show whole, by index."""
    box = fresh(find(doc, "list box", CAPTIONS[column])).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    out = []
    for r in range(len(expected["ages"])):
        b = row_object(doc, column, row_value(column, r, shows["weight"], shows["height"])).queryComponent() \
            .getExtents(pyatspi.DESKTOP_COORDS)
        if b.y >= box.y and b.y + b.height <= box.y + box.height:
            out.append(r)
    return out


def option_object(doc, frame, sex):
    group = find(doc, "panel", CAPTIONS[frame + 1])
    if group is None:  # WebKit names the frame by its caption, blanks and all
        group = pyatspi.findDescendant(doc, lambda o: o.getRoleName() == "panel" and
                                       o.name.strip() == CAPTIONS[frame + 1])
    return find(group, "radio button", SEX_NAMES[sex])


def where(focus, shows):
    """Orca's point of regard on the control the walk says has the focus."""
    if focus["on"] == "list":
        return f"[list item | {row_value(focus['column'], shows['row'], shows['weight'], shows['height'])}]"
    if focus["on"] == "option":
        return f"[radio button | {SEX_NAMES[focus['sex']]}]"
    return None


def take(doc, action, shows_before):
    what = action["do"]
    if what == "press":
        xdotool("key", KEYS[action["key"]])
    elif what in ("clickRow", "tapRow"):
        c = action["column"]
        # The rows as shown before the click: the weight and height columns
        # show the tables of the options on then.
        text = row_value(c, action["row"], shows_before["weight"], shows_before["height"])
        click_at(*centre(row_object(doc, c, text)))
    else:
        click_at(*centre(option_object(doc, action["frame"], action["sex"])))


def judge(name, said, before, after):
    """What Orca said for one step of the walk, against what the step did.
    Orca 43's WebKitGtk script drops a focus event on its caret context: a
    step from the text box may be silent there, never stale."""
    now = answer(after["row"], after["weight"], after["height"])
    was = answer(before["row"], before["weight"], before["height"])
    moved = after["focus"] != before["focus"]
    answers = [s for s in said if is_answer(s)]
    check(all(a == now for a in answers), f"{name}: said {[a for a in answers if a != now]}, the answer is {now!r}")
    if after["focus"]["on"] == "text":
        check(not answers, f"{name}: said the answer on the text")
        return
    if BROWSER == "webkit" and before["focus"]["on"] == "text" and not answers:
        print(f"{name}: silent, Orca's WebKitGtk script kept to its caret context in the text", flush=True)
        return
    if moved or now != was:
        check(answers.count(now) == 1, f"{name}: {now!r} said {answers.count(now)} times")
        if after["focus"]["on"] == "list":
            value = row_value(after["focus"]["column"], after["row"], after["weight"], after["height"])
            check(value + "." in said, f"{name}: the row's value {value!r} not said")
    else:
        check(answers.count(now) <= 1, f"{name}: {now!r} said {answers.count(now)} times, nothing changed")
    check("not selected." not in said, f"{name}: a row or option said 'not selected'")
    want = where(after["focus"], after)
    got = locus_of_focus()
    deadline = time.monotonic() + TIMEOUT
    while got != want and time.monotonic() < deadline:
        time.sleep(0.2)
        got = locus_of_focus()
    check(got == want, f"{name}: Orca is on {got}, not {want}")


def start_browser():
    url = "file://" + PAGE
    if BROWSER == "chromium":
        profile = os.path.join(work, "profile")
        os.makedirs(os.path.join(profile, "Default"))
        # The page is Bulgarian and the browser may not be: no offer to translate it.
        with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
            f.write('{"translate": {"enabled": false}}')
        command = ["chromium", "--force-renderer-accessibility", "--no-first-run", "--no-default-browser-check",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--disable-default-apps", "--disable-features=Translate", "--password-store=basic",
                   f"--user-data-dir={profile}", f"--crash-dumps-dir={os.path.join(work, 'crashes')}",
                   "--lang=bg", "--window-position=0,0", "--window-size=900,700", f"--app={url}"]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
    else:
        command = [MINIBROWSER, "--geometry=900x700", url]
    global browser
    log = open(os.path.join(work, "browser.log"), "w")
    browser = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
    children.append(browser)


def busy():
    """Keeps cores busy while the walk runs, as a school PC is."""
    for _ in range(min(4, os.cpu_count() or 1)):
        children.append(subprocess.Popen([sys.executable, "-c", "while True: pass"], preexec_fn=lambda: os.nice(5)))


try:
    if not orca_session.start(children, orca_log, env, TIMEOUT):
        raise SystemExit(1)

    before = len(utterances())
    start_browser()
    doc = document()
    xdotool("search", "--sync", "--onlyvisible", "--name", expected["title"], "windowfocus", "--sync")
    said = settle(before)
    print(f"start: {said}", flush=True)
    check(not [s for s in said if is_answer(s) and s != answer(0, 0, 0)], f"start: said {said}")
    if BROWSER == "chromium":
        # Orca's browse mode reads a page as text, and its arrows move through
        # it; the walk's arrows are the page's, as in focus mode.
        before = len(utterances())
        xdotool("key", "--delay", "150", "KP_Insert+a", "KP_Insert+a")
        said = settle(before)
        check("Focus mode is sticky." in said, f"sticky focus mode: {said}")

    busy()
    shows = expected["startUp"]
    for step in expected["walk"]:
        before = len(utterances())
        take(doc, step["action"], shows)
        after = step["after"]
        changes = after["focus"] != shows["focus"] or (after["row"], after["weight"], after["height"]) != \
            (shows["row"], shows["weight"], shows["height"])
        said = settle(before, answer(after["row"], after["weight"], after["height"])
                      if changes and after["focus"]["on"] != "text" else None)
        print(f"{step['name']}: {said}", flush=True)
        judge(step["name"], said, shows, step["after"])
        shows = step["after"]

    # Clicks inside the column that has the focus, at each press length, and
    # from another control into it.
    for column in (0, 0, 0, 2, 2):
        row = [r for r in visible_rows(doc, column, shows) if r != shows["row"]][0]
        after = dict(shows, row=row, focus={"on": "list", "column": column, "frame": 0, "sex": 0})
        name = f"click row {row} of column {column}, the focus in {shows['focus']['on']} {shows['focus']['column']}"
        before = len(utterances())
        take(doc, {"do": "clickRow", "column": column, "row": row}, shows)
        said = settle(before, answer(after["row"], after["weight"], after["height"]))
        print(f"{name}: {said}", flush=True)
        judge(name, said, shows, after)
        shows = after

    # The pointer's corners, from there: none of them
    # chooses or says another answer, and the focus stays where the choice is
    # (Orca too in Chromium, but for the browser's context menu, after which
    # it goes where the browser puts its caret).
    stay = locus_of_focus()
    now = answer(shows["row"], shows["weight"], shows["height"])

    def other(column):
        return [r for r in visible_rows(doc, column, shows) if r != shows["row"]][0]

    def at(column, row):
        return list(map(str, centre(row_object(doc, column, row_value(column, row, shows["weight"], shows["height"])))))

    corners = [
        ("press on a row slid off the column", lambda: xdotool(
            "mousemove", *at(1, other(1)), "mousedown", "1", "sleep", "0.2",
            "mousemove_relative", "--", "0", "200", "sleep", "0.2", "mouseup", "1")),
        ("press on a row dragged to another row", lambda: xdotool(
            "mousemove", *at(2, other(2)), "mousedown", "1", "sleep", "0.2",
            "mousemove", *at(2, shows["row"]), "sleep", "0.2", "mouseup", "1")),
        ("Where Am I after the presses", lambda: xdotool("key", "KP_Enter")),
        ("right click on a row", lambda: (click_at(*map(int, at(0, other(0))), button="3"), time.sleep(0.5),
                                          xdotool("key", "Escape"))),
    ]
    for name, action in corners:
        before = len(utterances())
        action()
        said = settle(before)
        print(f"{name}: {said}", flush=True)
        check(all(s == now for s in said if is_answer(s)) and "not selected." not in said, f"{name}: said {said}")
        if name.startswith("Where") and BROWSER == "chromium":
            said = settle(before, now)
            check(now in said, f"{name}: the answer {now!r} not said")
        # Orca's WebKitGtk script follows the pointer's press to its caret; the page's focus stays.
        if not name.startswith("right") and BROWSER == "chromium":
            check(locus_of_focus() == stay, f"{name}: Orca moved from {stay} to {locus_of_focus()}")
finally:
    orca_session.stop(children)
    if tally.failed:
        kept = os.path.join(tempfile.gettempdir(), f"antropo-page-orca-{BROWSER}-{os.getpid()}.log")
        shutil.copy(orca_log, kept)
        print("Orca's log:", kept)
    shutil.rmtree(work, ignore_errors=True)

tally.finish()
