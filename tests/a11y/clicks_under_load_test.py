#!/usr/bin/python3
"""Every click spoken once, on a busy machine: Orca runs headless against the
real program while a few processes keep the processors busy, and real
clicks (xdotool, the button held 0, 50, 150 and 400 ms) go to rows of the
focused column, to rows of a column from an option, and to options from a
column. After each click Orca must say the live answer once, and no other
answer. On a busy machine Orca's look under the pointer at a press can end
after the program has moved the focus there; the click must be heard all
the same.

Usage: clicks_under_load_test.py PROGRAM EXPECTED_JSON   (inside desktop_session.sh)
Prints 'N passed, N failed'; exits non-zero on a failure."""
import json
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

import orca_session  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import screen_rule  # noqa: E402
import tally  # noqa: E402
from tally import check  # noqa: E402

PROGRAM = sys.argv[1]
with open(sys.argv[2], encoding="utf-8") as f:
    expected = json.load(f)
TIMEOUT = 40.0  # seconds for what Orca must say
QUIET = 1.5     # seconds without a new utterance: Orca has said all it will
BURNERS = 4     # busy processes, bounded whatever the machine's size
ANSWER = re.compile(r"^Възраст \d")

work = tempfile.mkdtemp(prefix="antropo-orca-clicks-")
env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
           XDG_DATA_HOME=os.path.join(work, "data"))
orca_log = os.path.join(work, "orca.log")
children = []


def answer(row, weight_sex, height_sex):
    return screen_rule.answer(expected, row, weight_sex, height_sex)


def utterances():
    return orca_session.utterances(orca_log)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def extents(obj):
    Atspi.Accessible.clear_cache(obj)
    return obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def centre(box):
    return box.x + box.width // 2, box.y + box.height // 2


def burn(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pass


try:
    if not orca_session.start(children, orca_log, env, TIMEOUT):
        raise SystemExit(1)
    children.append(subprocess.Popen([PROGRAM], env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                                         QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")))
    app = orca_session.application(expected["title"], TIMEOUT)
    columns = [pyatspi.findDescendant(app, lambda o, n=name: o.getRoleName() == "list" and o.name == n)
               for name in expected["captions"]]
    options = {(frame, sex): pyatspi.findDescendant(
        app, lambda o, f=frame_name, s=sex_name: o.getRoleName() == "radio button" and o.name == s and
        o.parent and o.parent.name == f)
        for frame, frame_name in ((1, expected["captions"][1]), (2, expected["captions"][2]))
        for sex, sex_name in ((0, expected["girl"]), (1, expected["boy"]))}
    # Orca has presented the window and the text box before the clicks start.
    time.sleep(3)

    def row_box(column, row):
        """Where the row shows, brought into sight with the wheel as a user would."""
        box, column_box = extents(columns[column][row]), extents(columns[column])
        for _ in range(10):
            if box.y >= column_box.y and box.y + box.height <= column_box.y + column_box.height:
                break
            xdotool("mousemove", *map(str, centre(column_box)), "click", "4" if box.y < column_box.y else "5")
            time.sleep(0.3)
            box = extents(columns[column][row])
        return box

    # (what is clicked, the row, weight sex and height sex after it). The
    # focus starts in the text box; each round ends where it started.
    clicks = [
        (("row", 0, 3), 3, 0, 0),     # into a column from the text box
        (("row", 0, 1), 1, 0, 0),     # inside the focused column
        (("row", 0, 4), 4, 0, 0),     # and again
        (("option", 1, 1), 4, 1, 0),  # an option from the column
        (("row", 2, 2), 2, 1, 0),     # another column from the option
        (("row", 2, 3), 3, 1, 0),     # inside it
        (("option", 2, 1), 3, 1, 1),
        (("row", 0, 3), 3, 1, 1),     # the selected row, from an option
        (("option", 1, 0), 3, 0, 1),
        (("row", 1, 0), 0, 0, 1),
        (("option", 2, 0), 0, 0, 0),  # back where the clicks started
    ]
    load = [multiprocessing.Process(target=burn, args=(600,), daemon=True) for _ in range(BURNERS)]
    for process in load:
        process.start()
    for press in (0.0, 0.05, 0.15, 0.4):
        for (kind, a, b), row, weight_sex, height_sex in clicks:
            live = answer(row, weight_sex, height_sex)
            box = row_box(a, b) if kind == "row" else extents(options[a, b])
            before = len(utterances())
            xdotool("mousemove", *map(str, centre(box)), "mousedown", "1", "sleep", str(press), "mouseup", "1")
            deadline = time.monotonic() + TIMEOUT
            said = []
            while live not in said and time.monotonic() < deadline:
                time.sleep(0.1)
                said = utterances()[before:]
            quiet_since = time.monotonic()
            while time.monotonic() - quiet_since < QUIET:
                time.sleep(0.1)
                if len(utterances()) - before != len(said):
                    said, quiet_since = utterances()[before:], time.monotonic()
            name = f"{kind} {a},{b} held {int(press * 1000)} ms"
            print(f"{name}: {said}", flush=True)
            answers = [u for u in said if ANSWER.match(u)]
            check(answers.count(live) == 1, f"{name}: {live!r} said {answers.count(live)} times")
            check(all(a == live for a in answers), f"{name}: another answer said: {answers}")
    for process in load:
        process.terminate()
finally:
    orca_session.stop(children, orca_log, tally.failed)
    # Orca's log stays where a click went unheard, for the reason why.
    if not tally.failed:
        shutil.rmtree(work, ignore_errors=True)

tally.finish()
