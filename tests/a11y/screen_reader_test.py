#!/usr/bin/python3
"""The Linux window as a blind pupil meets it: Orca, Debian's screen reader,
runs headless against the real program, and the shared walk is driven and
judged through reader_walk.py (real keys and clicks, each click held down
for another length, the machine kept busy; after every step the live
answer, with whose values, once where the step changed it or moved the
focus onto a control, never another one, the value of a row it arrives at
as shown). What Orca says on this window beyond that follows from the
walk's view by one rule (`words`): arriving in a column, its caption, "List
with 6 items." and the row; in a frame, its caption once (never "... panel")
and the option; within a column, only the row; never a row of another
column. Beside the walk: the window presented as a frame with its title, the
title bar read, Where Am I on the first row and option of each column and
frame ("N of 6"), and a listener on the accessibility bus that checks after
every step that only the focused column's rows report the focus.

Usage: screen_reader_test.py PROGRAM EXPECTED_JSON   (inside desktop_session.sh)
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

import orca_session  # noqa: E402
import reader_walk  # noqa: E402
from reader_walk import TIMEOUT, in_order, xdotool  # noqa: E402
import tally  # noqa: E402
from tally import check  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = sys.argv[1]
with open(sys.argv[2], encoding="utf-8") as f:
    expected = json.load(f)
CAPTIONS = expected["captions"]
LIST = f"List with {len(expected['ages'])} items."


def extents(obj):
    Atspi.Accessible.clear_cache(obj)
    return obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def centre(box):
    return box.x + box.width // 2, box.y + box.height // 2


class WindowReader(reader_walk.Reader):
    """Orca on the Qt window."""

    def __init__(self):
        super().__init__(expected, "qt")
        self.program = None
        self.app = None
        self.focus_log = os.path.join(self.work, "focus.log")
        self.focus_seen = 0
        self.rows_focused = 0  # focus events from rows seen, so the listener is known to hear
        self.asked_where = set()

    def gone(self):
        if self.program and self.program.poll() is not None:
            return f"the program exited with status {self.program.returncode}"
        return None

    def column(self, column):
        return pyatspi.findDescendant(self.app, lambda o: o.getRoleName() == "list" and o.name == CAPTIONS[column])

    def row_centre(self, column, row, shows):
        """A row as a user clicks it: one scrolled out of sight (Qt still calls
        it showing) is first brought in with the wheel."""
        text = self.column_rows(column, shows)[row]
        lst = self.column(column)
        Atspi.Accessible.clear_cache(lst)
        item = pyatspi.findDescendant(lst, lambda o: o.getRoleName() == "list item" and o.name == text)
        box, column_box = extents(item), extents(lst)
        for _ in range(10):
            if box.y >= column_box.y and box.y + box.height <= column_box.y + column_box.height:
                break
            xdotool("mousemove", *map(str, centre(column_box)), "click", "4" if box.y < column_box.y else "5")
            time.sleep(0.3)
            box = extents(item)
        return centre(box)

    def option_centre(self, frame, sex):
        option = pyatspi.findDescendant(self.app, lambda o: o.getRoleName() == "radio button" and
                                        o.name == self.sex_name(sex) and o.parent and
                                        o.parent.name == CAPTIONS[frame + 1])
        return centre(extents(option))

    def words(self, before, after):
        """What Orca says on this window for a step, beyond the answer: the
        words it says in this order, those it says once, those it never says."""
        focus, was = after["focus"], before["focus"]
        never = [caption + " panel." for caption in CAPTIONS[1:]]
        # No row of a column without the focus, whichever table it shows.
        focused = focus["column"] if focus["on"] == "list" else None
        for c, rows in enumerate([[expected["ages"]], expected["weights"], expected["heights"]]):
            if c != focused:
                never += [value + "." for table in rows for value in table]
        if focus == was and focus["on"] != "list":
            return [], [], never
        if focus["on"] == "text":
            return [expected["textName"] + " read only text."], [], never
        answer = self.answer(after)
        if focus["on"] == "option":
            caption = CAPTIONS[focus["frame"] + 1] + "."
            return [caption, self.sex_name(focus["sex"]) + ".", answer], [caption], never + [LIST]
        value = self.row_value(focus["column"], after) + "."
        if focus != was:
            caption = CAPTIONS[focus["column"]] + "."
            return [caption, LIST, value, answer], [caption, LIST], never
        if after["row"] != before["row"]:
            return [value, answer], [], never + [LIST]
        return [], [], never + [LIST]

    def focus_events(self):
        with open(self.focus_log, encoding="utf-8") as f:
            return [line.rstrip("\n").split("\t") for line in f if "\t" in line]

    def own_checks(self, name, said, before, after):
        in_turn, once, never = self.words(before, after)
        check(in_order(said, in_turn), f"{name}: wanted {in_turn} in this order")
        check(not [s for s in said if s in never], f"{name}: said {[s for s in said if s in never]}")
        check(all(said.count(o) == 1 for o in once), f"{name}: wanted once each: {once}")
        # Focus from list items only where the focus really is.
        focus = after["focus"]
        column = CAPTIONS[focus["column"]] if focus["on"] == "list" else None
        events = self.focus_events()
        for event in events[self.focus_seen:]:
            if event[1] == "list item":
                self.rows_focused += 1
                check(event[4] == column, f"{name}: {event[2]!r} of the {event[4]!r} column reported the focus")
        self.focus_seen = len(events)
        self.where_am_i(after)

    def where_am_i(self, shows):
        """Orca's Where Am I, the first time the walk is on a column or in a
        frame: the row's place among the six, or the option and that it is
        on, and the live answer."""
        focus = shows["focus"]
        place = (focus["on"], focus["column"] if focus["on"] == "list" else focus["frame"])
        if focus["on"] == "text" or place in self.asked_where:
            return
        self.asked_where.add(place)
        answer = self.answer(shows)
        if focus["on"] == "list":
            rows = self.column_rows(focus["column"], shows)
            wanted = ["list item.", rows[shows["row"]] + ".", f"{shows['row'] + 1} of {len(rows)}.", answer]
        else:
            wanted = [CAPTIONS[focus["frame"] + 1] + ".", self.sex_name(focus["sex"]) + " radio button.",
                      "selected.", answer]
        name = f"Where Am I on {self.where(shows)}"
        mark = len(self.utterances())
        xdotool("key", "KP_Enter")
        said = self.settle(mark, wanted)
        print(f"{name}: {said}", flush=True)
        check(in_order(said, wanted), f"{name}: wanted {wanted} in this order")
        check(all(s == answer for s in said if self.is_answer(s)), f"{name}: said another answer: {said}")


reader = WindowReader()
try:
    reader.children.append(subprocess.Popen([sys.executable, os.path.join(HERE, "focus_listener.py"),
                                             reader.focus_log]))
    if not reader.start_orca():
        raise SystemExit(1)

    mark = len(reader.utterances())
    reader.program = subprocess.Popen([PROGRAM], env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                                          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    reader.children.append(reader.program)
    reader.app = orca_session.application(expected["title"], TIMEOUT)
    heading = expected["heading"] + "."
    text = expected["textName"] + " read only text."
    said = reader.settle(mark, [heading, text])
    print(f"start: {said}", flush=True)
    # The window is a frame with its title, which Orca reads as the title bar.
    check(any(u.endswith(f" {expected['title']} frame.") for u in said),
          "the window was presented as a frame with its title")
    check(in_order(said, [heading, text]) and said.count(heading) == 1,
          f"start: wanted the heading once, then {text!r}")
    check(not [s for s in said if reader.is_answer(s)], "start: said an answer on the text")
    reader.focus_seen = len(reader.focus_events())

    mark = len(reader.utterances())
    xdotool("key", "KP_Insert+KP_Enter")
    said = reader.settle(mark)
    print(f"read the title bar: {said}", flush=True)
    check(any(u.endswith(" " + expected["title"]) for u in said), "Orca's read the title bar says the window's title")

    reader.busy()
    reader.walk(expected["startUp"])
    check(reader.rows_focused > 0, "the focus listener heard no row take the focus")
finally:
    reader.finish()

tally.finish()
