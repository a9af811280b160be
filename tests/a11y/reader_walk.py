"""The shared walk (tests/shared/walk.h) under Orca, for every front end Orca
reads: the Qt window (screen_reader_test.py) and the page in Chromium and in
WebKitGTK (page_reader_test.py). What they share is here: Orca started with
a home of its own, what it has said and where it stands, waiting until it
has said what it will, clicks held down for another length each time, the
machine kept busy, a step of the walk turned into real keys and clicks
(xdotool), and the judge of what Orca said after it.

A front end's suite makes a Reader of its own kind, with what only it knows:
where a row or an option shows on the screen, how its process can die, and
what more it checks after each step (own_checks).

The judge, for every front end: Orca says the live answer, with whose
values, once where the step changed it or moved the focus onto a control,
and never another answer; says the value of a row it arrives at as the row
shows it; never says "not selected"; and ends on the control the walk says
has the focus."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import screen_rule  # noqa: E402
import orca_session  # noqa: E402
import tally  # noqa: E402
from tally import check  # noqa: E402

TIMEOUT = 40.0  # seconds for what Orca must say; generous for a loaded 2-core machine
QUIET = 1.5     # seconds without a new utterance: Orca has said all it will
PRESSES = (0.02, 0.15, 0.6)  # how long a click holds the button down, in turn

# The walk's keys as xdotool names them.
KEYS = {"tab": "Tab", "shiftTab": "shift+Tab", "up": "Up", "down": "Down", "left": "Left", "right": "Right",
        "home": "Home", "end": "End"}


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class Reader:
    """Orca on one front end, and the walk driven through it."""

    def __init__(self, expected, name):
        self.expected = expected
        self.name = name
        self.work = tempfile.mkdtemp(prefix=f"antropo-orca-{name}-")
        # A fresh Orca, as any new user has it: its settings in a home of its own.
        self.env = dict(os.environ, HOME=self.work, XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        XDG_DATA_HOME=os.path.join(self.work, "data"),
                        XDG_CACHE_HOME=os.path.join(self.work, "cache"))
        self.log = os.path.join(self.work, "orca.log")
        self.children = []
        self.presses = 0

    # What only the front end knows; its suite's Reader says it.

    def row_centre(self, column, row, shows):
        """Where to click a column's row, as the form `shows` it."""
        raise NotImplementedError

    def option_centre(self, frame, sex):
        raise NotImplementedError

    def gone(self):
        """Why the front end can no longer answer, if its process has died."""
        return None

    def own_checks(self, name, said, before, after):
        """What the front end checks after each step beyond the judge."""

    # Orca.

    def start_orca(self):
        return orca_session.start(self.children, self.log, self.env, TIMEOUT)

    def utterances(self):
        return orca_session.utterances(self.log)

    def locus_of_focus(self):
        return orca_session.locus_of_focus(self.log)

    def settle(self, before, want=None):
        """What Orca said after utterance `before`, once it has said all of
        `want` (an utterance, or a list of them in order) and then been quiet
        a while."""
        wants = [want] if isinstance(want, str) else list(want or [])
        deadline = time.monotonic() + TIMEOUT
        while wants and not in_order(self.utterances()[before:], wants) and time.monotonic() < deadline:
            gone = self.gone()
            if gone:
                check(False, gone)
                raise SystemExit(1)
            time.sleep(0.1)
        said, quiet_since = self.utterances()[before:], time.monotonic()
        while time.monotonic() - quiet_since < QUIET and time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.utterances()[before:]
            if now != said:
                said, quiet_since = now, time.monotonic()
        return said

    def finish(self):
        """Ends what the suite started; keeps Orca's log where something failed."""
        orca_session.stop(self.children)
        if tally.failed and os.path.exists(self.log):
            kept = os.path.join(tempfile.gettempdir(), f"antropo-orca-{self.name}-{os.getpid()}.log")
            shutil.copy(self.log, kept)
            print("Orca's log:", kept)
        shutil.rmtree(self.work, ignore_errors=True)

    # The form's words.

    def answer(self, shows):
        return screen_rule.answer(self.expected, shows["row"], shows["weight"], shows["height"])

    def is_answer(self, said):
        captions = self.expected["captions"]
        return said.startswith(captions[0] + " ") and f", {captions[1]} " in said

    def row_value(self, column, shows):
        """The text of the column's selected row, as the form `shows` it."""
        return self.column_rows(column, shows)[shows["row"]]

    def column_rows(self, column, shows):
        e = self.expected
        return [e["ages"], e["weights"][shows["weight"]], e["heights"][shows["height"]]][column]

    def sex_name(self, sex):
        return (self.expected["girl"], self.expected["boy"])[sex]

    def where(self, shows):
        """Orca's point of regard on the control the walk says has the focus."""
        focus = shows["focus"]
        if focus["on"] == "list":
            return f"[list item | {self.row_value(focus['column'], shows)}]"
        if focus["on"] == "option":
            return f"[radio button | {self.sex_name(focus['sex'])}]"
        return None

    # The hand.

    def busy(self):
        """Keeps cores busy while the walk runs, as a school PC is."""
        for _ in range(min(4, os.cpu_count() or 1)):
            self.children.append(subprocess.Popen([sys.executable, "-c", "while True: pass"],
                                                  preexec_fn=lambda: os.nice(5)))

    def click_at(self, x, y, button="1"):
        """A click as a hand makes it: the button held a while, each time another while."""
        held = PRESSES[self.presses % len(PRESSES)]
        self.presses += 1
        xdotool("mousemove", str(x), str(y), "mousedown", button, "sleep", str(held), "mouseup", button)

    def take(self, action, shows):
        """A step's action with real keys and clicks, on the form as it `shows`
        before it; a tap is a click here."""
        if action["do"] == "press":
            xdotool("key", KEYS[action["key"]])
        elif action["do"] in ("clickRow", "tapRow"):
            self.click_at(*self.row_centre(action["column"], action["row"], shows))
        else:
            self.click_at(*self.option_centre(action["frame"], action["sex"]))

    # The walk.

    def step(self, name, action, before, after):
        """Takes one action from `before` and judges what Orca said for it;
        False where Orca said another answer than the live one."""
        changes = after["focus"] != before["focus"] or self.answer(after) != self.answer(before)
        mark = len(self.utterances())
        self.take(action, before)
        said = self.settle(mark, self.answer(after) if changes and after["focus"]["on"] != "text" else None)
        print(f"{name}: {said}", flush=True)
        live = self.judge(name, said, before, after)
        self.own_checks(name, said, before, after)
        return live

    def walk(self, shows):
        """The whole shared walk from `shows` (the start-up); returns where it
        ends, or None where it stopped."""
        for step in self.expected["walk"]:
            if not self.step(step["name"], step["action"], shows, step["after"]):
                # Another answer said: the form is not where the walk is, and
                # every step after would only wait out its time.
                print("the steps after it are not run", flush=True)
                return None
            shows = step["after"]
        return shows

    def judge(self, name, said, before, after):
        """What Orca said for one step, against what the step did; False where
        it said another answer than the live one."""
        now, was = self.answer(after), self.answer(before)
        moved = after["focus"] != before["focus"]
        answers = [s for s in said if self.is_answer(s)]
        live = check(all(a == now for a in answers),
                     f"{name}: said {[a for a in answers if a != now]}, the answer is {now!r}")
        if after["focus"]["on"] == "text":
            check(not answers, f"{name}: said the answer on the text")
            check(not moved or any(s.startswith(self.expected["textName"]) for s in said),
                  f"{name}: the text not named")
            return live
        if moved or now != was:
            check(answers.count(now) == 1, f"{name}: {now!r} said {answers.count(now)} times")
            if after["focus"]["on"] == "list":
                value = self.row_value(after["focus"]["column"], after)
                check(value + "." in said, f"{name}: the row's value {value!r} not said")
        else:
            check(answers.count(now) <= 1, f"{name}: {now!r} said {answers.count(now)} times, nothing changed")
        check("not selected." not in said, f"{name}: a row or option said 'not selected'")
        want = self.where(after)
        got = self.locus_of_focus()
        deadline = time.monotonic() + TIMEOUT
        while got != want and time.monotonic() < deadline:
            time.sleep(0.2)
            got = self.locus_of_focus()
        check(got == want, f"{name}: Orca is on {got}, not {want}")
        return live


def in_order(said, wanted):
    """Whether `wanted` was said, in this order, among whatever else."""
    at = 0
    for w in wanted:
        while at < len(said) and said[at] != w:
            at += 1
        if at == len(said):
            return False
        at += 1
    return True
