# Plays the game on Wayland over AT-SPI up to its name entry and types a name there, for the shell
# that then takes the compositor away. Exit 0 once the name stands in the edit box.
import sys
import time

import pyatspi

from atspi_client import BUTTONS, LAMPS, descendants, press, pressed, the_app, wait_for

NAME = sys.argv[1]


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def watch(lamps, length, seconds=20.0):
    """The lamps of a showing of `length`, in the order they light, once the last has gone out."""
    seen, last = [], None
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        lit = next((n.name for n in lamps if pressed(n)), None)
        if lit and lit != last:
            seen.append(lit)
        if lit is None and last is not None and len(seen) == length:
            return seen
        last = lit
        time.sleep(0.01)
    return seen


def modal(app):
    return next((c for c in descendants(app) if c.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)), None)


app = wait_for(the_app, 20.0) or fail("the game did not appear on the accessibility bus")
frame = wait_for(lambda: next((c for c in descendants(app) if c.getRole() == pyatspi.ROLE_FRAME), None)) or fail("no main window")
wait_for(lambda: frame.description == "Waiting for new game") or fail("not waiting: " + repr(frame.description))
by_name = {(n.getRole(), n.name): n for n in descendants(frame)}
lamps = [by_name.get((pyatspi.ROLE_PUSH_BUTTON, name)) for name in LAMPS]
new_game = by_name.get((pyatspi.ROLE_PUSH_BUTTON, BUTTONS[1]))
if not all(lamps) or new_game is None:
    fail("lamps or New Game missing")

press(new_game)
first = watch(lamps, 1)
len(first) == 1 or fail("first showing " + repr(first))
press(next(n for n in lamps if n.name == first[0]))
second = watch(lamps, 2)
len(second) == 2 or fail("second showing " + repr(second))
# A wrong first answer: the game is lost with a score of 1.
press(next(n for n in lamps if n.name != second[0]))

box = wait_for(lambda: modal(app)) or fail("no You Lose! box")
ok = next((n for n in descendants(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK"), None)
ok is not None or fail("no OK in the box")
press(ok)
entry = wait_for(lambda: next((c for c in descendants(modal(app) or app) if c.getRole() == pyatspi.ROLE_TEXT), None))
entry is not None or fail("no name entry")
entry.queryEditableText().setTextContents(NAME)
wait_for(lambda: entry.queryText().getText(0, -1) == NAME) or fail("the edit box holds " + repr(entry.queryText().getText(0, -1)))
print("name typed")
