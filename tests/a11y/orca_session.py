"""What the screen-reader tests share: what Orca said and where it stood,
read from its debug log (written line by line by orca_line_buffered.py);
Orca started headless and waited for until it says it is on; the program's
application found on the accessibility bus once its window is up; and the
end of the processes a test started. The shared walk under Orca, and the
judge of what it said, are reader_walk.py's."""
import os
import re
import subprocess
import sys
import time

import pyatspi

from tally import check

HERE = os.path.dirname(os.path.abspath(__file__))


def utterances(log):
    """Everything Orca has spoken so far, in order."""
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    return re.findall(r"SPEECH OUTPUT: '(.*)' ?\{'established", text)


def locus_of_focus(log):
    """Where Orca last put its point of regard, as '[role | name]'."""
    with open(log, encoding="utf-8", errors="replace") as f:
        moves = re.findall(r"Changing locusOfFocus from .* to (\[.*?\])", f.read())
    return moves[-1] if moves else None


def start(children, log, env, timeout):
    """Starts Orca, writing to `log` with `env`; checks that it came up."""
    children.append(subprocess.Popen([sys.executable, os.path.join(HERE, "orca_line_buffered.py"),
                                      "--debug-file", log], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
    deadline = time.monotonic() + timeout
    while "Screen reader on." not in utterances(log) and time.monotonic() < deadline:
        time.sleep(0.1)
    return check("Screen reader on." in utterances(log), "Orca started")


def stop(children, log=None, failed=False):
    """Ends the processes a test started, the last started first; names
    Orca's log where something failed."""
    for child in reversed(children):
        child.terminate()
    for child in children:
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
    if failed and log:
        print("Orca's log:", log)


def application(title, timeout):
    """The program's application on the bus, once its window, found by its
    title, has the focus."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title, "windowfocus", "--sync"],
                   check=True)
    desktop = pyatspi.Registry.getDesktop(0)
    app = None
    deadline = time.monotonic() + timeout
    while app is None and time.monotonic() < deadline:
        app = pyatspi.findDescendant(desktop, lambda o: o.getRoleName() == "application" and o.name == "antropo")
        time.sleep(0.1)
    return app
