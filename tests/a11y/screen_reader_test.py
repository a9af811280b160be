#!/usr/bin/python3
"""The Linux window as a blind pupil meets it: Orca, Debian's screen reader,
runs headless against the real program, driven with real keys and clicks,
and what Orca says is read from its debug log. Beside it, a listener on the
accessibility bus checks that only the control with the keyboard focus ever
reports the focus.

Usage: screen_reader_test.py PROGRAM   (inside desktop_session.sh)
Prints 'N passed, N failed'; exits non-zero on a failure."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

import orca_session
import tally
from tally import check

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = sys.argv[1]
TIMEOUT = 40.0  # seconds for what Orca must say; generous for a loaded 2-core machine
QUIET = 1.0     # seconds without a new utterance: Orca has said all it will

work = tempfile.mkdtemp(prefix="antropo-orca-")
# A fresh Orca: its settings, as any new user has them.
env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
           XDG_DATA_HOME=os.path.join(work, "data"))
orca_log = os.path.join(work, "orca.log")
focus_log = os.path.join(work, "focus.log")
children = []



def utterances():
    return orca_session.utterances(orca_log)


def locus_of_focus():
    return orca_session.locus_of_focus(orca_log)


def arrives_at(where):
    """Waits, on Orca's log, for Orca to put its point of regard on `where`."""
    deadline = time.monotonic() + TIMEOUT
    while locus_of_focus() != where and time.monotonic() < deadline:
        time.sleep(0.1)
    return locus_of_focus() == where


def focus_events():
    with open(focus_log, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if "\t" in line]


def contains_in_order(said, wanted):
    at = 0
    for w in wanted:
        while at < len(said) and said[at] != w:
            at += 1
        if at == len(said):
            return False
        at += 1
    return True


def step(name, action, say, never=(), once=()):
    """Does the action, waits until Orca has said `say` in this order and then
    falls quiet, and checks that nothing in `never` was said and each of
    `once` was said exactly once. Returns the focus events of the step."""
    before = len(utterances())
    events_before = len(focus_events())
    action()
    deadline = time.monotonic() + TIMEOUT
    said = []
    while time.monotonic() < deadline:
        said = utterances()[before:]
        if contains_in_order(said, say):
            break
        time.sleep(0.1)
    last, quiet_since = len(said), time.monotonic()
    while time.monotonic() - quiet_since < QUIET and time.monotonic() < deadline:
        time.sleep(0.1)
        said = utterances()[before:]
        if len(said) != last:
            last, quiet_since = len(said), time.monotonic()
    print(f"{name}: {said}", flush=True)
    check(contains_in_order(said, say), f"{name}: wanted {say} in this order")
    for n in never:
        check(n not in said, f"{name}: said {n!r}")
    for o in once:
        check(said.count(o) == 1, f"{name}: {o!r} said {said.count(o)} times")
    return focus_events()[events_before:]


def click_step(name, action, answer, never=()):
    """A click that chooses: Orca says the new answer once."""
    return step(name, action, [answer], never=never, once=[answer])


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def key(name):
    return lambda: xdotool("key", name)


def click_at(x, y):
    """A click as a hand makes it: the button is down for a moment."""
    return lambda: xdotool("mousemove", str(x), str(y), "mousedown", "1", "sleep", "0.15", "mouseup", "1")


def centre(obj):
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def find(root, role, name, parent_name=None):
    pred = lambda o: o.getRoleName() == role and o.name == name and \
        (parent_name is None or (o.parent and o.parent.name == parent_name))
    return pyatspi.findDescendant(root, pred)


def only_focused_column(events, column, what):
    """Focus from list items only where the focus really is."""
    for event in events:
        if event[1] == "list item":
            check(event[4] == column, f"{what}: {event[2]!r} of the {event[4]!r} column reported the focus")


try:
    children.append(subprocess.Popen([sys.executable, os.path.join(HERE, "focus_listener.py"), focus_log]))
    if not orca_session.start(children, orca_log, env, TIMEOUT):
        raise SystemExit(1)

    program_env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def start():
        children.append(subprocess.Popen([PROGRAM], env=program_env))
        xdotool("search", "--sync", "--name", "Физкултура", "windowfocus", "--sync")

    step("start", start, ["Физическо равитие - ръст и тегло.", "Антропология read only text."],
         once=["Физическо равитие - ръст и тегло."])
    # The window is a frame with its title, which Orca reads as the title bar.
    check(any(u.endswith(" Физкултура - антропологични данни frame.") for u in utterances()),
          "the window was presented as a frame with its title")
    before = len(utterances())
    step("read the title bar", key("KP_Insert+KP_Enter"), [])
    check(any(u.endswith(" Физкултура - антропологични данни") for u in utterances()[before:]),
          "Orca's read the title bar says the window's title")
    step("Tab into the weight frame", key("Tab"), ["Тегло.", "Момиче.", "selected radio button"],
         never=["Тегло panel."], once=["Тегло."])
    step("Tab into the height frame", key("Tab"), ["Ръст.", "Момиче.", "selected radio button"],
         never=["Ръст panel."], once=["Ръст."])
    step("Tab into the age column", key("Tab"), ["Възраст.", "List with 6 items.", "2."])
    # The answer once the row is chosen: the age, the weight and the height,
    # and whose values the two measures are.
    events = step("Down in the age column", key("Down"), ["3.", "Възраст 3, Тегло 13.5 (момиче), Ръст 92.8 (момиче)"],
                  never=["13.5.", "92.8.", "List with 6 items."], once=["Възраст 3, Тегло 13.5 (момиче), Ръст 92.8 (момиче)"])
    only_focused_column(events, "Възраст", "Down in the age column")
    step("Tab into the weight column", key("Tab"), ["Тегло.", "List with 6 items.", "13.5."])
    step("Where Am I in the weight column", key("KP_Enter"), ["13.5.", "2 of 6."])
    step("Tab into the height column", key("Tab"), ["Ръст.", "List with 6 items.", "92.8."])

    desktop = pyatspi.Registry.getDesktop(0)
    app = pyatspi.findDescendant(desktop, lambda o: o.getRoleName() == "application" and o.name == "antropo")
    boy = find(app, "radio button", "Момче", "Тегло")
    # Orca may follow a click silently, when what was clicked already has the
    # focus by the time Orca looks (as on a busy machine); either way it lands
    # on what was clicked, and hears nothing of the columns the program moved.
    events = click_step("click on the weight frame's boy", click_at(*centre(boy)), "Възраст 3, Тегло 14.1 (момче), Ръст 92.8 (момиче)",
                        never=["List with 6 items.", "12.4.", "14.1."])
    only_focused_column(events, None, "click on an option")
    check(boy.getState().contains(pyatspi.STATE_CHECKED), "the clicked option is on")
    check(arrives_at("[radio button | Момче]"), f"Orca is on {locus_of_focus()} after the click on Момче")
    step("Where Am I on the option", key("KP_Enter"), ["Момче radio button.", "selected.", "Възраст 3, Тегло 14.1 (момче), Ръст 92.8 (момиче)"],
         never=["List with 6 items."])
    height_boy = find(app, "radio button", "Момче", "Ръст")
    click_step("click on the height frame's boy", click_at(*centre(height_boy)), "Възраст 3, Тегло 14.1 (момче), Ръст 94.1 (момче)",
               never=["List with 6 items."])
    step("Where Am I on the height option", key("KP_Enter"), ["Момче radio button.", "Възраст 3, Тегло 14.1 (момче), Ръст 94.1 (момче)"])
    step("Left in the height frame", key("Left"), ["Момиче.", "Възраст 3, Тегло 14.1 (момче), Ръст 92.8 (момиче)"],
         once=["Възраст 3, Тегло 14.1 (момче), Ръст 92.8 (момиче)"])
    five = find(app, "list item", "5", "Възраст")
    events = click_step("click on age 5", click_at(*centre(five)), "Възраст 5, Тегло 18.5 (момче), Ръст 107.3 (момиче)",
                        never=["18.5.", "107.3."])
    only_focused_column(events, "Възраст", "click on a row")
    check(arrives_at("[list item | 5]"), f"Orca is on {locus_of_focus()} after the click on age 5")
    step("Where Am I after the click", key("KP_Enter"), ["5.", "4 of 6.", "Възраст 5, Тегло 18.5 (момче), Ръст 107.3 (момиче)"])
    step("Up in the age column", key("Up"), ["4.", "Възраст 4, Тегло 17 (момче), Ръст 101 (момиче)"],
         once=["Възраст 4, Тегло 17 (момче), Ръст 101 (момиче)"])
    # Coming back to a control says what is true now, not what it last heard.
    age4 = "Възраст 4, Тегло 17 (момче), Ръст 101 (момиче)"
    step("Shift+Tab back to the height option", key("shift+Tab"), ["Ръст.", "Момиче.", age4],
         never=["Възраст 3, Тегло 14.1 (момче), Ръст 92.8 (момиче)"], once=[age4])
    step("Shift+Tab back to the weight option", key("shift+Tab"), ["Тегло.", "Момче.", age4],
         never=["Възраст 3, Тегло 14.1 (момче), Ръст 92.8 (момиче)"], once=[age4])
    step("Where Am I on the weight option", key("KP_Enter"), ["Момче radio button.", age4])
    step("Tab to the height option", key("Tab"), ["Ръст.", "Момиче.", age4])
    step("Tab to the age column", key("Tab"), ["Възраст.", "List with 6 items.", "4.", age4])
    height_girl = find(app, "radio button", "Момиче", "Ръст")
    click_step("click on the height frame's girl, already on", click_at(*centre(height_girl)), age4)
    four = find(app, "list item", "4", "Възраст")
    click_step("click on age 4, already selected", click_at(*centre(four)), age4)
    weight_girl = find(app, "radio button", "Момиче", "Тегло")
    girls4 = "Възраст 4, Тегло 16.4 (момиче), Ръст 101 (момиче)"
    click_step("click on the weight frame's girl from the column", click_at(*centre(weight_girl)), girls4,
               never=[age4])
    step("Tab to the weight column", lambda: xdotool("key", "Tab", "Tab", "Tab"), ["Тегло.", "List with 6 items.", "16.4.", girls4],
         never=["17.", age4])
finally:
    orca_session.stop(children, orca_log, tally.failed)

tally.finish()
