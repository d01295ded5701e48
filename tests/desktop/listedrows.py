#!/usr/bin/python3
"""listedrows.py TIMEOUT: prints the File column of the log list "Logs" of the running Lapwarden,
read over AT-SPI as a screen reader reads it, once the list holds rows; exits 1 when no rows
appear within TIMEOUT seconds."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Roles whose children are no controls: the cells of the lists, the entries of the filter boxes.
LEAVES = {"table cell", "list item", "menu item", "table column header"}


def find_list(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.get_name() == "Logs" and "Table" in node.get_interfaces():
        return node
    if node.get_role_name() in LEAVES:
        return None
    for i in range(node.get_child_count()):
        found = find_list(node.get_child_at_index(i), depth + 1)
        if found is not None:
            return found
    return None


def listed_files():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != "Lapwarden":
            continue
        logs = find_list(app)
        if logs is not None:
            rows = Atspi.Table.get_n_rows(logs)
            return [Atspi.Table.get_accessible_at(logs, row, 0).get_name() for row in range(rows)]
    return []


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    while time.monotonic() < deadline:
        try:
            files = listed_files()
        except GLib.Error:  # the window is still being built
            files = []
        if files:
            print("\n".join(files))
            return 0
        time.sleep(0.2)
    print('no rows in the list "Logs" within %s seconds' % sys.argv[1], file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
