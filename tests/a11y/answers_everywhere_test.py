#!/usr/bin/python3
"""Coming back to a control tells the truth: the real program, driven with
real keys and clicks on a private X server, and after every step the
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

import reader_session  # noqa: E402
import tally  # noqa: E402
from tally import check  # noqa: E402

PROGRAM = sys.argv[1]
with open(sys.argv[2], encoding="utf-8") as f:
    expected = json.load(f)
TIMEOUT = 20.0  # seconds for the window to settle after a step, on a loaded machine



# By row, the weight's sex and the height's: girls 0, boys 1.
answers = {(row, weight_sex, height_sex): expected["answers"][row * 4 + weight_sex * 2 + height_sex]
           for row in range(len(expected["ages"])) for weight_sex in (0, 1) for height_sex in (0, 1)}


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
    app = reader_session.application(expected["title"], TIMEOUT)
    window = app[0]
    check(window.getRoleName() == "frame", f"the window is a {window.getRoleName()!r}, not a frame")
    check(window.name.endswith(" " + expected["title"]), f"the window is named {window.name!r}")

    columns = [find(app, "list", name) for name in expected["captions"]]
    options = {(frame, sex): find(app, "radio button", sex_name, frame_name)
               for frame, frame_name in ((1, expected["captions"][1]), (2, expected["captions"][2]))
               for sex, sex_name in ((0, expected["girl"]), (1, expected["boy"]))}

    def row_item(column, row):
        return fresh(columns[column])[row]

    def click_option(frame, sex):
        return lambda: xdotool("mousemove", *map(str, centre(options[frame, sex])), "click", "1")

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
        return lambda: xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")

    def keys(*names):
        return lambda: [xdotool("key", name) for name in names]

    def problems(row, weight_sex, height_sex, focus):
        """What the bus shows that it must not, after a step."""
        answer = answers[row, weight_sex, height_sex]
        seen = []
        for (frame, sex), option in options.items():
            said = fresh(option).description
            if said != answer:
                seen.append(f"option {frame},{sex} says {said!r}")
        for column, lst in enumerate(columns):
            item = row_item(column, row)
            if not item.getState().contains(pyatspi.STATE_SELECTED):
                seen.append(f"column {column} has not row {row} selected")
            if item.description != answer:
                seen.append(f"column {column} row {row} says {item.description!r}")
            for r in range(fresh(lst).childCount):
                if lst[r].getState().contains(pyatspi.STATE_FOCUSED) and focus != ("list", column):
                    seen.append(f"column {column} row {r} claims the focus")
        if focus[0] == "list" and not row_item(focus[1], row).getState().contains(pyatspi.STATE_FOCUSED):
            seen.append(f"the focused column {focus[1]} does not say its row has the focus")
        if focus[0] == "option" and not fresh(options[focus[1:]]).getState().contains(pyatspi.STATE_FOCUSED):
            seen.append(f"option {focus[1:]} has not the focus")
        return seen

    # The walk of the twelve cases: (what the user does, the live row,
    # weight sex, height sex, where the focus is afterwards).
    walk = [
        ("Tab to the age column, Down four times", keys("Tab", "Tab", "Tab", "Down", "Down", "Down", "Down"),
         4, 0, 0, ("list", 0)),
        ("1: Shift+Tab to the Ръст option", keys("shift+Tab"), 4, 0, 0, ("option", 2, 0)),
        ("2: Shift+Tab to the Тегло option", keys("shift+Tab"), 4, 0, 0, ("option", 1, 0)),
        ("weight set to Момче", keys("Right"), 4, 1, 0, ("option", 1, 1)),
        ("3: Tab to the Ръст option", keys("Tab"), 4, 1, 0, ("option", 2, 0)),
        ("Tab to the age column", keys("Tab"), 4, 1, 0, ("list", 0)),
        ("Tab to the weight column", keys("Tab"), 4, 1, 0, ("list", 1)),
        ("4: Tab to the Ръст column", keys("Tab"), 4, 1, 0, ("list", 2)),
        ("Down to age 7", keys("Down"), 5, 1, 0, ("list", 2)),
        ("5: Tab, Tab to the Тегло option", keys("Tab", "Tab"), 5, 1, 0, ("option", 1, 1)),
        ("Tab to the Ръст option, Right to Момче", keys("Tab", "Right"), 5, 1, 1, ("option", 2, 1)),
        ("click on age 5, moving the focus", lambda: click_row(0, 3)(), 3, 1, 1, ("list", 0)),
        ("6: click on the Ръст Момче option that is already on", click_option(2, 1), 3, 1, 1, ("option", 2, 1)),
        ("click on the Тегло Момиче option", click_option(1, 0), 3, 0, 1, ("option", 1, 0)),
        ("click on the height column at age 4", lambda: click_row(2, 2)(), 2, 0, 1, ("list", 2)),
        ("7: click on the Тегло Момиче option that is already on", click_option(1, 0), 2, 0, 1, ("option", 1, 0)),
        ("8: click on age 4, already selected", lambda: click_row(0, 2)(), 2, 0, 1, ("list", 0)),
        ("9: Tab to the Тегло option", keys("Tab", "Tab", "Tab", "Tab"), 2, 0, 1, ("option", 1, 0)),
        ("10: Tab to the Ръст Момче option", keys("Tab"), 2, 0, 1, ("option", 2, 1)),
        ("11: Tab to the Тегло column", keys("Tab", "Tab"), 2, 0, 1, ("list", 1)),
        ("Up to age 3", keys("Up"), 1, 0, 1, ("list", 1)),
        ("12: back to the Тегло option, Where Am I", keys("shift+Tab", "shift+Tab", "shift+Tab", "KP_Enter"),
         1, 0, 1, ("option", 1, 0)),
    ]
    for name, action, row, weight_sex, height_sex, focus in walk:
        action()
        deadline = time.monotonic() + TIMEOUT
        seen = problems(row, weight_sex, height_sex, focus)
        while seen and time.monotonic() < deadline:
            time.sleep(0.2)
            seen = problems(row, weight_sex, height_sex, focus)
        print(f"{name}: {answers[row, weight_sex, height_sex]}", flush=True)
        check(not seen, f"{name}: {'; '.join(seen)}")
finally:
    program.terminate()
    program.wait(10)

tally.finish()
