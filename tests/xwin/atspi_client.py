# The game as a screen reader meets it over AT-SPI: its elements by name, actions, states, events.
import sys
import time

import pyatspi
from gi.repository import GLib

LAMPS = [
    "Lamp 1, top, red", "Lamp 2, top right, yellow", "Lamp 3, right, green", "Lamp 4, bottom right, white",
    "Lamp 5, bottom, blue", "Lamp 6, bottom left, orange", "Lamp 7, left, magenta", "Lamp 8, top left, cyan",
]
BUTTONS = ["About Glowtrace", "New Game", "How to Play"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)
    return condition


def wait_for(find, seconds=10.0):
    end = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except GLib.GError:
            found = None
        if found or time.monotonic() > end:
            return found
        time.sleep(0.05)


def descendants(node):
    out = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            out.append(child)
            out.extend(descendants(child))
    return out


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "glowtrace":
            return app
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return True
    return False


def run_events(seconds=10.0):
    """Delivers events until a listener stops the loop or `seconds` pass."""
    fired = []

    def give_up():
        fired.append(True)
        pyatspi.Registry.stop()
        return False

    timer = GLib.timeout_add(int(seconds * 1000), give_up)
    pyatspi.Registry.start()
    if not fired:
        GLib.source_remove(timer)


def pressed(node):
    """The pressed state as the game tells it now: the client library keeps states it has read and
    updates them from events only, and Qt's bridge sends none for the pressed state."""
    node.clearCache()
    return node.getState().contains(pyatspi.STATE_PRESSED)


def main():
    app = wait_for(the_app)
    if not check(app is not None, "the game did not appear on the accessibility bus"):
        return
    frame = wait_for(lambda: next((c for c in descendants(app) if c.getRole() == pyatspi.ROLE_FRAME and c.name.endswith("Glowtrace v1.0")), None))
    if not check(frame is not None, "no main window"):
        return
    check(wait_for(lambda: frame.description == "Waiting for new game"), "window description " + repr(frame.description))

    nodes = descendants(frame)
    by_name = {}
    for n in nodes:
        by_name.setdefault((n.getRole(), n.name), n)
    lamps = [by_name.get((pyatspi.ROLE_PUSH_BUTTON, name)) for name in LAMPS]
    buttons = [by_name.get((pyatspi.ROLE_PUSH_BUTTON, name)) for name in BUTTONS]
    check(all(lamps), "lamps found: " + repr([n.name for n in lamps if n]))
    check(all(buttons), "board buttons found: " + repr([n.name for n in buttons if n]))
    if not all(lamps) or not all(buttons):
        return
    check(lamps[0].queryAction().getKeyBinding(0) == "1", "lamp 1's key")
    bar = by_name.get((pyatspi.ROLE_LABEL, "Score 0, Longest Streak 0"))
    if check(bar is not None, "score bar"):
        text = bar.queryText()
        check(text.characterCount == 25 and text.getText(0, -1) == "Score 0, Longest Streak 0",
              "the score bar's text " + repr(text.getText(0, -1)))
    table = by_name.get((pyatspi.ROLE_TABLE, "High Scores (Advanced)"))
    if check(table is not None, "high-score table"):
        rows = [table.getChildAtIndex(i) for i in range(table.childCount)]
        check([r.getChildAtIndex(0).name for r in rows] == ["%02d" % k for k in range(1, 11)], "ten ranks")
        check(rows[0].getChildAtIndex(1).name == "Ann" and rows[0].getChildAtIndex(2).name == "3", "first entry")
        grid = table.queryTable()
        check((grid.nRows, grid.nColumns) == (10, 3), "the table's size " + repr((grid.nRows, grid.nColumns)))
        cells = [grid.getAccessibleAt(0, c) for c in range(3)]
        check([c.name if c else None for c in cells] == ["01", "Ann", "3"], "the first row's cells " + repr([c.name if c else None for c in cells]))
        last = grid.getAccessibleAt(9, 0)
        check(last is not None and last.name == "10", "the last rank through the grid")
        check(grid.getRowAtIndex(1) == 1, "the row of the table's second child")
        check([grid.getColumnDescription(c) for c in range(3)] == ["Rank", "Name", "Score"], "the column headings")
    item = by_name.get((pyatspi.ROLE_MENU_ITEM, "New Game"))
    if check(item is not None, "menu item named New Game, without its key: " + repr([n.name for n in nodes if n.getRole() == pyatspi.ROLE_MENU_ITEM])):
        check(item.queryAction().getKeyBinding(0) == "Ctrl+N", "New Game's shortcut " + repr(item.queryAction().getKeyBinding(0)))

    # A showing seen as state changes, both as events and as states read back.
    events = []
    seen_pressed = []

    def on_event(event):
        if event.source.name in LAMPS and event.detail1 == 1:
            events.append(event.source.name)

    def poll():
        lit = next((n.name for n in lamps if pressed(n)), None)
        if lit:
            seen_pressed.append(lit)
        if events and seen_pressed:
            pyatspi.Registry.stop()
            return False
        return True

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:checked")
    check(press(buttons[1]), "New Game has a press action")
    poller = GLib.timeout_add(20, poll)
    run_events()
    if not (events and seen_pressed):  # else the poll has ended itself
        GLib.source_remove(poller)
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:checked")
    check(events, "no lamp told it was lit")
    check(seen_pressed, "no lamp read as pressed during the showing")
    check(wait_for(lambda: frame.description == "Game in progress"), "window description after New Game " + repr(frame.description))

    # The shown lamp answered through its press action: the score bar tells the new score.
    if seen_pressed and bar is not None:
        shown = next(n for n in lamps if n.name == seen_pressed[0])
        check(wait_for(lambda: not any(pressed(n) for n in lamps)), "the showing did not end")
        names = []
        inserted = []

        def on_name(event):
            if event.source.getRole() == pyatspi.ROLE_LABEL:
                names.append(event.source.name)
                if inserted:
                    pyatspi.Registry.stop()

        def on_text(event):
            if event.source.getRole() == pyatspi.ROLE_LABEL:
                inserted.append(event.any_data)
                if names:
                    pyatspi.Registry.stop()

        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(on_text, "object:text-changed:insert")
        check(press(shown), "the lamp has a press action")
        run_events()
        pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
        pyatspi.Registry.deregisterEventListener(on_text, "object:text-changed:insert")
        check(names == ["Score 1, Longest Streak 1"], "the score bar's name change: " + repr(names))
        check(inserted == ["Score 1, Longest Streak 1"], "the score bar's text change: " + repr(inserted))
        check(bar.queryText().getText(0, -1) == "Score 1, Longest Streak 1", "the score bar's text after the answer")

    # A box read as a dialog with its text, closed through its button's action.
    check(press(buttons[2]), "How to Play has a press action")
    box = wait_for(lambda: next((c for c in descendants(app) if c.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)), None))
    if check(box is not None, "no How to Play dialog"):
        texts = [box.name, box.description] + [n.name for n in descendants(box)]
        check(any("01. Click" in t for t in texts), "the box's text: " + repr(texts))
        ok = next((n for n in descendants(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK"), None)
        if check(ok is not None, "the box's OK button"):
            press(ok)
            check(wait_for(lambda: not any(c.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) for c in descendants(app))), "the box stayed open")


if __name__ == "__main__":
    main()
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)
