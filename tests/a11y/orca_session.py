"""The accessibility tests' pieces of a session with Orca: what Orca said and
where it stood, read from its debug log (written line by line by
orca_line_buffered.py), and the end of the processes a test started."""
import os
import re
import subprocess
import sys
import time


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


def stop(children):
    """Ends the processes a test started, the last started first."""
    for child in reversed(children):
        child.terminate()
    for child in children:
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()


def start_orca(log, env, children, timeout):
    """Starts Orca with its debug log in `log` and waits until it speaks;
    False if it never did."""
    here = os.path.dirname(os.path.abspath(__file__))
    children.append(subprocess.Popen([sys.executable, os.path.join(here, "orca_line_buffered.py"),
                                      "--debug-file", log], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
    deadline = time.monotonic() + timeout
    while "Screen reader on." not in utterances(log) and time.monotonic() < deadline:
        time.sleep(0.1)
    return "Screen reader on." in utterances(log)
