#!/usr/bin/env bash
# Starts the installed program with a log folder on its command line under Xvfb and reads the
# rows of its log list over AT-SPI: every log of the folder is listed at once. The close keeps the
# stored log folder.
set -euo pipefail
# An X server of the test's own that names its display once it is ready.
with_xvfb="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb"
prefix=$1
samplelog=$2
closer=$3
rows=$(dirname "$0")/listedrows.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME/Lapwarden" "$HOME"
printf '[Settings]\nFileName=/stored/logs/\n' >"$XDG_CONFIG_HOME/Lapwarden/Lapwarden.conf"
"$samplelog" --demo "$work/logs" >/dev/null

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$with_xvfb" "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
  "$1/bin/lapwarden" "$2" & pid=$!
  if ! "$3" 30 >"$5"; then kill "$pid"; wait "$pid" || true; exit 1; fi
  if ! "$4" Lapwarden 60; then kill "$pid"; wait "$pid" || true; exit 1; fi
  wait "$pid"
' installed "$prefix" "$work/logs" "$rows" "$closer" "$work/listed" 2> >(grep -v '^dbus-daemon' >&2)

if ! diff <(ls "$work/logs" | sort) <(sort "$work/listed"); then
  echo "the list does not show the folder's logs (left: the folder, right: the list)"
  exit 1
fi
stored=$(awk -F= '$1 == "FileName" {print $2}' "$XDG_CONFIG_HOME/Lapwarden/Lapwarden.conf")
if [[ $stored != /stored/logs/ ]]; then
  echo "the close stored FileName=$stored instead of keeping /stored/logs/"
  exit 1
fi
echo "the installed program listed all $(wc -l <"$work/listed") logs of the folder it was given"
