#!/usr/bin/python3
"""accessiblecontrols.py TIMEOUT: checks the running Lapwarden over AT-SPI as a screen reader meets
it: the search field is found in the window's tree by its name, and the list's menu key opens a
menu whose first command gets the focus. Exits 1 with the reason otherwise."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

LEAVES = {"table cell", "list item", "menu item", "table column header"}
XK_MENU = 0xFF67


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


def wait_for(what, deadline):
    while time.monotonic() < deadline:
        try:
            found = what()
        except GLib.Error:
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    app = wait_for(application, deadline)
    if app is None:
        print("Lapwarden is not on the accessibility bus", file=sys.stderr)
        return 1
    logs = wait_for(lambda: find(app, lambda n: n.get_name() == "Logs" and "Table" in n.get_interfaces()
                                 and Atspi.Table.get_n_rows(n) > 0), deadline)
    if logs is None:
        print('no rows in the list "Logs"', file=sys.stderr)
        return 1
    search = find(app, lambda n: n.get_name() == "Search")
    if search is None or search.get_role_name() not in ("entry", "text", "password text"):
        print("no entry named Search in the window's tree", file=sys.stderr)
        return 1
    print("found the entry 'Search' (%s)" % search.get_role_name())

    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append((event.source.get_role_name(), event.source.get_name()))

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    # A click on the first row's name, as a user's, and the menu key.
    cell = Atspi.Table.get_accessible_at(logs, 0, 1)
    box = Atspi.Component.get_extents(cell, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")
    time.sleep(0.5)
    Atspi.generate_keyboard_event(XK_MENU, None, Atspi.KeySynthType.SYM)
    loop = GLib.MainLoop()
    GLib.timeout_add(3000, loop.quit)
    loop.run()
    listener.deregister("object:state-changed:focused")
    if ("menu item", "Open in MoTeC Interpreter") not in focused:
        print("the menu key gave no menu item the focus; focus went to: %s" % focused, file=sys.stderr)
        return 1
    print("the menu key focused the menu item 'Open in MoTeC Interpreter'")
    return 0


if __name__ == "__main__":
    sys.exit(main())
