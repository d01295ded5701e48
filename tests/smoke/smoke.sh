#!/usr/bin/env bash
# Starts the real lapwarden under Xvfb with a configuration of its own, closes its window as a
# window manager would, and checks that the close stored all 36 settings.
set -euo pipefail
# An X server of the test's own that names its display once it is ready.
with_xvfb="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb"
app=$1
closer=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
# The program's data folder (the journal of hidden logs) is the test's own as well.
export XDG_DATA_HOME="$work/data"
# And the home: with no folder set the program looks for the game's logs there.
export HOME="$work/home"
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME" "$HOME"

"$with_xvfb" "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  if ! "$2" Lapwarden 60; then kill "$pid"; wait "$pid" || true; exit 1; fi
  wait "$pid"
' smoke "$app" "$closer"

conf="$XDG_CONFIG_HOME/Lapwarden/Lapwarden.conf"
if [[ ! -f "$conf" ]]; then
  echo "no settings file at $conf"
  exit 1
fi
stored=$(awk '/^\[/{inside = ($0 == "[Settings]"); next} inside && /=/{sub(/=.*/, ""); print}' "$conf" | sort)
expected=$(printf '%s\n' FirstRun Version MainLeft MainTop MainWidth MainHeight lw1w lw1h lw2l lw2w lw2h \
  lw3t lw3l lw3w lw3h picSplitter lw1c1 lw1c2 lw1c3 lw1c4 lw1c5 lw1c6 lw1c7 lw1c8 lw1c9 lw2c1 lw3c1 lw4c1 \
  CopyLogFile CopyLogDir FileName MotecPath DeletePermanently DateOrder FollowLogFolder MainMaximized | sort)
if [[ "$stored" != "$expected" ]]; then
  echo "stored keys differ from the 36 expected ones:"
  diff <(echo "$expected") <(echo "$stored") || true
  exit 1
fi
echo "all 36 keys stored"
