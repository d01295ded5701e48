#!/usr/bin/env bash
# scripts/with-xvfb, which every test under X goes through: the command gets a display of its own
# that serves each client in turn, also one that connects after the last one has left (a server
# that resets then turns such a client away: that is how a program that checks for a display
# before it opens its window failed to start), and the server is gone once the command ends.
set -euo pipefail
with_xvfb="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$with_xvfb" "-screen 0 640x480x24" bash -c '
  set -euo pipefail
  echo "$DISPLAY" >"$1/display"
  # A mark on the root window lasts as long as the server keeps its first generation.
  xprop -root -f _LAPWARDEN_MARK 8s -set _LAPWARDEN_MARK kept
  # The first client has left; the server has had time to see it go.
  sleep 1
  mark=$(xprop -root _LAPWARDEN_MARK)
  if [[ $mark != *\"kept\"* ]]; then
    echo "the server reset after its last client left: the root window says \"$mark\""
    exit 1
  fi
' with-xvfb-test "$work"

display=$(cat "$work/display")
if [[ $display != :[0-9]* ]]; then
  echo "with-xvfb gave the command no display: \"$display\""
  exit 1
fi
# Stopped and waited for: the display is gone, or is another test's server by now, without the mark.
if xprop -display "$display" -root _LAPWARDEN_MARK 2>/dev/null | grep -q '"kept"'; then
  echo "the server on $display is still running after with-xvfb ended"
  exit 1
fi
echo "with-xvfb served $display and stopped it"
