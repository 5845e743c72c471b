# A player by ear: reads what Orca says from its debug log and answers with keys, checking the utterances of a short game.
import re
import subprocess
import sys
import time

log_path = sys.argv[1]
failures = []
# An utterance; one of several lines (a box's text) is taken by its first line.
SAID = re.compile(r"SPEECH OUTPUT: '(.*?)(?:'\s*\{.*)?$")


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)
    return condition


def log_lines():
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def utterances(lines):
    return [m.group(1) for m in map(SAID.search, lines) if m]


class Listener:
    """What Orca said since the last mark, waited for in order."""

    def __init__(self):
        self.seen = 0

    def mark(self):
        self.seen = len(log_lines())

    def wait_for(self, pattern, seconds=15.0):
        """The first utterance after those already taken that matches `pattern`; None on time-out."""
        regex = re.compile(pattern)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            lines = log_lines()
            for i in range(self.seen, len(lines)):
                m = SAID.search(lines[i])
                if m and regex.fullmatch(m.group(1)):
                    self.seen = i + 1
                    return m.group(1)
            time.sleep(0.05)
        return None

    def said_since(self, start):
        return utterances(log_lines()[start:self.seen])


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def main():
    ear = Listener()
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Glowtrace v1.0"],
                            capture_output=True, text=True, timeout=30).stdout.split()
    if not check(window, "no game window"):
        return
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], timeout=30)
    if not check(ear.wait_for(r"Board panel\.?"), "the board was never read with the focus"):
        return

    # Between games: the chase tells nothing; a lamp key says the lamp's name.
    chase_start = len(log_lines())
    time.sleep(1.5)
    chase = [l for l in log_lines()[chase_start:] if "EVENT MANAGER: object:state-changed" in l]
    check(not chase, "the chase sent %d state changes, the first: %s" % (len(chase), chase[:1]))
    ear.mark()
    key("3")
    check(ear.wait_for(r"Lamp 3, right, green\.?"), "a lamp key between games did not say its lamp")

    # A game: the start, its lamp, the turn.
    ear.mark()
    key("ctrl+n")
    start = ear.seen
    check(ear.wait_for(r"Watch\.?"), "the showing was not told")
    lamp = ear.wait_for(r"[1-8]\.?")
    if not check(lamp, "the lamp of the showing was not told: %r" % ear.said_since(start)):
        return
    first = lamp[0]
    check(ear.wait_for(r"Your turn\.?"), "the player's turn was not told")

    # The right lamp by its main-row key: the score, then the next showing, two lamps, the turn.
    key(first)
    start = ear.seen
    check(ear.wait_for(r"Score 1, Watch\.?"), "the new score was not told: %r" % ear.said_since(start))
    shown = [ear.wait_for(r"[1-8]\.?"), ear.wait_for(r"[1-8]\.?")]
    check(all(shown) and shown[0][0] == first, "the second showing: %r" % shown)
    check(ear.wait_for(r"Your turn\.?"), "the second turn was not told")

    # A wrong lamp: the loss, then the name field read with its prompt.
    key(str(int(first) % 8 + 1))
    check(ear.wait_for(r".*You Lose!.*"), "the loss was not told")
    key("Return")
    field = ear.wait_for(r"Enter your name for your new highscore text\.?")
    check(field, "the name field was not read with its prompt: %r" % utterances(log_lines()[ear.seen:]))
    key("Return")
    check(ear.wait_for(r"Board panel\.?"), "the board did not come back")

    # F1 during a showing: How to Play is read, and the game, going on behind the box, says nothing
    # into it.
    key("ctrl+n")
    check(ear.wait_for(r"Watch\.?"), "the second game's showing was not told")
    key("F1")
    start = ear.seen
    check(ear.wait_for(r".*01\. Click.*"), "F1 did not open How to Play: %r" % utterances(log_lines()[start:]))
    time.sleep(1.5)
    behind = [u for u in utterances(log_lines()[start:]) if re.fullmatch(r"Your turn\.?", u)]
    check(not behind, "the game spoke into the box: %r" % behind)
    key("Return")
    check(ear.wait_for(r"Board panel\.?"), "the board did not come back after How to Play")


main()
print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
