#!/usr/bin/env bash
# Starts the real lapwarden on the demo logs under Xvfb with the accessibility bus on, and meets it
# over AT-SPI as a screen reader does: the search field in the window's tree, the list's menu key
# giving a menu item the focus.
set -euo pipefail
with_xvfb="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb"
check="$(cd "$(dirname "$0")/../desktop" && pwd)/accessiblecontrols.py"
app=$1
samplelog=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
"$samplelog" --demo "$work/logs" >/dev/null
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$with_xvfb" "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
  "$1" "$2" & pid=$!
  rc=0
  "$3" 120 || rc=1
  kill "$pid"; wait "$pid" || true
  exit $rc
' assistive "$app" "$work/logs" "$check" 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2)
