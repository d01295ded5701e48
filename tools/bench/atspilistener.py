#!/usr/bin/python3
"""atspilistener.py: a client on the accessibility bus that listens to every object, window and
focus event of the programs on it, as a screen reader registers for them, and counts them.

It prints "listening" once its listeners are registered. Each line "count" on its input is
answered, once no event has come for a quiet while (or after a patient limit), with one line: the
number of events since the last answer and the five commonest kinds, e.g.
"120 object:state-changed:focused=60 ...". It ends when its input closes."""
import collections
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

QUIET_MS = 300
LIMIT_S = 60
EVENTS = ("object:", "window:", "focus:")

counts = collections.Counter()
last_event = [time.monotonic()]


def on_event(event):
    counts[event.type] += 1
    last_event[0] = time.monotonic()


def answer_when_quiet(asked):
    now = time.monotonic()
    if now - last_event[0] < QUIET_MS / 1000 and now - asked < LIMIT_S:
        return True
    total = sum(counts.values())
    kinds = " ".join("%s=%d" % kind for kind in counts.most_common(5))
    print(("%d %s" % (total, kinds)).strip(), flush=True)
    counts.clear()
    return False


def on_input(fd, condition):
    line = sys.stdin.readline() if condition & GLib.IO_IN else ""
    if not line:
        loop.quit()
        return False
    if line.strip() == "count":
        asked = time.monotonic()
        GLib.timeout_add(50, answer_when_quiet, asked)
    return True


listener = Atspi.EventListener.new(on_event)
for kind in EVENTS:
    listener.register(kind)
loop = GLib.MainLoop()
GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, on_input)
print("listening", flush=True)
loop.run()
