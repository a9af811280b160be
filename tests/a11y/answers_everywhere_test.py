#!/usr/bin/python3
"""Coming back to a control tells the truth: the real program, driven with
real keys and clicks on a private X server through the shared walk
(tests/shared/walk.h), and after every step the
accessibility bus is read as a screen reader reads it. Every option and
every column's selected row must describe the live answer, whatever has the
focus; only the focused column's row may claim the focus; the window is a
frame named by its title.

Usage: answers_everywhere_test.py PROGRAM EXPECTED_JSON   (inside desktop_session.sh)
EXPECTED_JSON is the build's expected_values.json, from tests/shared."""
import json
import os
import subprocess
import sys
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import screen_rule  # noqa: E402
import orca_session  # noqa: E402
import tally  # noqa: E402
from tally import check  # noqa: E402

PROGRAM = sys.argv[1]
with open(sys.argv[2], encoding="utf-8") as f:
    expected = json.load(f)
TIMEOUT = 20.0  # seconds for the window to settle after a step, on a loaded machine


# The walk's keys as xdotool names them.
KEYS = {"tab": "Tab", "shiftTab": "shift+Tab", "up": "Up", "down": "Down", "left": "Left", "right": "Right",
        "home": "Home", "end": "End"}


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def fresh(obj):
    """What the program says now, not what the bus last cached."""
    Atspi.Accessible.clear_cache(obj)
    return obj


def find(root, role, name=None, parent=None):
    return pyatspi.findDescendant(root, lambda o: o.getRoleName() == role and (name is None or o.name == name) and
                                  (parent is None or (o.parent and o.parent.name == parent)))


def centre(obj):
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


program = subprocess.Popen([PROGRAM], env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
try:
    app = orca_session.application(expected["title"], TIMEOUT)
    window = app[0]
    check(window.getRoleName() == "frame", f"the window is a {window.getRoleName()!r}, not a frame")
    check(window.name.endswith(" " + expected["title"]), f"the window is named {window.name!r}")

    columns = [find(app, "list", name) for name in expected["captions"]]
    # By the walk's numbering: frames 0 weight, 1 height; sexes 0 girl, 1 boy.
    options = {(frame, sex): find(app, "radio button", sex_name, frame_name)
               for frame, frame_name in ((0, expected["captions"][1]), (1, expected["captions"][2]))
               for sex, sex_name in ((0, expected["girl"]), (1, expected["boy"]))}

    def row_item(column, row):
        return fresh(columns[column])[row]

    def click(obj):
        xdotool("mousemove", *map(str, centre(obj)), "click", "1")

    def extents(obj):
        return obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def click_row(column, row):
        """A click on a row as a user makes it: a row scrolled out of sight
        (Qt still calls it showing) is first brought in with the wheel."""
        box, column_box = extents(row_item(column, row)), extents(fresh(columns[column]))
        for _ in range(10):
            if box.y >= column_box.y and box.y + box.height <= column_box.y + column_box.height:
                break
            xdotool("mousemove", *map(str, centre(columns[column])), "click", "4" if box.y < column_box.y else "5")
            time.sleep(0.3)
            box = extents(row_item(column, row))
        xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")

    def take(action):
        """A step of the shared walk with real keys and clicks; a tap is a click here."""
        if action["do"] == "press":
            xdotool("key", KEYS[action["key"]])
        elif action["do"] in ("clickRow", "tapRow"):
            click_row(action["column"], action["row"])
        else:
            click(options[action["frame"], action["sex"]])

    def screen():
        """The bus read as the shared rule reads a screen."""
        s = {"rows": [], "selected": [], "on": [[False, False], [False, False]], "answers": []}
        for lst in columns:
            items = [fresh(lst)[r] for r in range(lst.childCount)]
            s["rows"].append([item.name for item in items])
            chosen = [r for r, item in enumerate(items) if item.getState().contains(pyatspi.STATE_SELECTED)]
            s["selected"].append(chosen[0] if len(chosen) == 1 else -1)
            if len(chosen) == 1:
                s["answers"].append(items[chosen[0]].description)
        for (frame, sex), option in options.items():
            s["on"][frame][sex] = fresh(option).getState().contains(pyatspi.STATE_CHECKED)
            s["answers"].append(option.description)
        return s

    def problems(shows):
        """What the bus shows that it must not, after a step."""
        seen = []
        problem = screen_rule.problem_against(expected, screen(), shows)
        if problem:
            seen.append(problem)
        focus = shows["focus"]
        for column, lst in enumerate(columns):
            for r in range(fresh(lst).childCount):
                if lst[r].getState().contains(pyatspi.STATE_FOCUSED) and (focus["on"], focus["column"]) != ("list", column):
                    seen.append(f"column {column} row {r} claims the focus")
        if focus["on"] == "list" and not row_item(focus["column"], shows["row"]).getState().contains(pyatspi.STATE_FOCUSED):
            seen.append(f"the focused column {focus['column']} does not say its row has the focus")
        if focus["on"] == "option" and \
                not fresh(options[focus["frame"], focus["sex"]]).getState().contains(pyatspi.STATE_FOCUSED):
            seen.append(f"option {focus['frame']},{focus['sex']} has not the focus")
        return seen

    # Qt's list stays on Left and Right: the walk's "after", not its "afterWhereListsMove".
    was = None
    for step in [{"name": "start-up", "action": None, "after": expected["startUp"]}] + expected["walk"]:
        name, shows = step["name"], step["after"]
        if step["action"]:
            take(step["action"])
            if shows == was:
                # Nothing may change: a key that wrongly moves the row gets the time to show it.
                time.sleep(0.5)
        was = shows
        deadline = time.monotonic() + TIMEOUT
        seen = problems(shows)
        while seen and time.monotonic() < deadline:
            time.sleep(0.2)
            seen = problems(shows)
        print(f"{name}: {screen_rule.answer(expected, shows['row'], shows['weight'], shows['height'])}", flush=True)
        # The steps after a wrong one start from a state the walk did not
        # expect: each would only wait out its time and fail again.
        if not check(not seen, f"{name}: {'; '.join(seen)}"):
            print("the steps after it are not run", flush=True)
            break
finally:
    program.terminate()
    program.wait(10)

tally.finish()
