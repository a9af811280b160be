"""What the screen-reader tests share: Orca started headless with its debug
log written line by line and waited for until it says it is on; the
program's application found on the accessibility bus once its window is
up; and everything the test started stopped again."""
import os
import subprocess
import sys
import time

import pyatspi

from tally import check

HERE = os.path.dirname(os.path.abspath(__file__))


def start(children, log, env, timeout, utterances):
    """Starts Orca, writing to `log` with `env`; checks that it came up."""
    children.append(subprocess.Popen([sys.executable, os.path.join(HERE, "orca_line_buffered.py"),
                                      "--debug-file", log], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
    deadline = time.monotonic() + timeout
    while "Screen reader on." not in utterances() and time.monotonic() < deadline:
        time.sleep(0.1)
    return check("Screen reader on." in utterances(), "Orca started")


def stop(children, log, failed):
    """Stops what the test started, newest first; names Orca's log where something failed."""
    for child in reversed(children):
        child.terminate()
    for child in children:
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
    if failed:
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
