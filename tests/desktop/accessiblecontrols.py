#!/usr/bin/python3
"""accessiblecontrols.py TIMEOUT: checks the running Lapwarden over AT-SPI as a screen reader meets
it: the search field is found in the window's tree by its name, and the list's menu key opens a
menu whose first command gets the focus. Every wait ends as soon as what it waits for is there,
and all of them together within TIMEOUT seconds; exits 1 with the reason otherwise."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Roles whose children are no controls: the cells of the lists, the entries of the filter boxes.
# The walk does not go into them, so that it asks the program for a few dozen objects, not for
# every cell of the list (on a loaded machine each question takes its time).
LEAVES = {"table cell", "list item", "menu item", "table column header", "table", "tree table", "tree",
          "list", "list box", "combo box"}
XK_MENU = 0xFF67
POLL_S = 0.2


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    if node.get_role_name() in LEAVES:
        return
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Lapwarden":
            return app
    return None


def find(app, test):
    for node in walk(app):
        try:
            if test(node):
                return node
        except GLib.Error:
            continue
    return None


class Deadline:
    def __init__(self, seconds):
        self.start = time.monotonic()
        self.end = self.start + seconds

    def left(self):
        return self.end - time.monotonic()

    def elapsed(self):
        return time.monotonic() - self.start

    def wait_for(self, what):
        """Asks what() until it gives something, or until the time is up (then None)."""
        while True:
            try:
                found = what()
            except GLib.Error:  # the window is still being built
                found = None
            if found is not None or self.left() <= 0:
                return found
            time.sleep(POLL_S)

    def run_until(self, done):
        """Runs the event loop until done() or until the time is up."""
        loop = GLib.MainLoop()

        def check():
            if done() or self.left() <= 0:
                loop.quit()
                return False
            return True

        GLib.timeout_add(int(POLL_S * 1000), check)
        loop.run()
        return done()


def fail(deadline, reason):
    print("%s (after %.1f s)" % (reason, deadline.elapsed()), file=sys.stderr)
    return 1


def main():
    deadline = Deadline(float(sys.argv[1]))
    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append((event.source.get_role_name(), event.source.get_name()))

    # Registered first, so that the program has long heard of the listener when the menu opens:
    # it sends only the events that someone listens to.
    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")

    app = deadline.wait_for(application)
    if app is None:
        return fail(deadline, "Lapwarden is not on the accessibility bus")
    logs = deadline.wait_for(lambda: find(app, lambda n: n.get_name() == "Logs" and "Table" in n.get_interfaces()
                                          and Atspi.Table.get_n_rows(n) > 0))
    if logs is None:
        return fail(deadline, 'no rows in the list "Logs"')
    search = find(app, lambda n: n.get_name() == "Search")
    if search is None or search.get_role_name() not in ("entry", "text", "password text"):
        return fail(deadline, "no entry named Search in the window's tree")
    print("found the entry 'Search' (%s)" % search.get_role_name())

    # A click on the first row's name, as a user's; the menu key once the row is highlighted.
    cell = Atspi.Table.get_accessible_at(logs, 0, 1)
    box = Atspi.Component.get_extents(cell, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")
    if not deadline.wait_for(lambda: Atspi.Table.is_row_selected(logs, 0) or None):
        return fail(deadline, "the click did not highlight the first row")
    focused.clear()
    Atspi.generate_keyboard_event(XK_MENU, None, Atspi.KeySynthType.SYM)
    opened = ("menu item", "Open in MoTeC Interpreter")
    if not deadline.run_until(lambda: opened in focused):
        return fail(deadline, "the menu key gave no menu item the focus; focus went to: %s" % focused)
    print("the menu key focused the menu item 'Open in MoTeC Interpreter'")
    return 0


if __name__ == "__main__":
    sys.exit(main())
