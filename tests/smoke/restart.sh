#!/usr/bin/env bash
# Starts the real lapwarden twice under Xvfb with a window manager, which frames the window only
# after it is shown, and checks that the second close stores the window geometry and the splitter
# that the first close stored: the window neither grows nor moves by its frame from run to run.
# With "maximized", the first run is maximised before its close, and the second must open maximised
# and is restored before its close: the restored window has the frame that the first one had.
set -euo pipefail
# An X server of the test's own that names its display once it is ready.
with_xvfb="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb"
app=$1
closer=$2
case ${3:-} in
  maximized) changes=(maximize restore) maximized=(1 0) ;;
  "") changes=("" "") maximized=(0 0) ;;
  *) echo "usage: $0 APP CLOSER [maximized]"; exit 2 ;;
esac
wm=openbox
keys=(MainLeft MainTop MainWidth MainHeight picSplitter)
tolerance=15  # twips: one pixel at the 96 dpi of the server below

if ! command -v "$wm" >/dev/null; then
  echo "skipped: the window manager $wm is not installed (scripts/install-deps installs it)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
# The program's data folder (the journal of hidden logs) is the test's own as well.
export XDG_DATA_HOME="$work/data"
# And the home: with no folder set the program looks for the game's logs there, and the window
# manager keeps its log below it.
export HOME="$work/home"
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
conf="$XDG_CONFIG_HOME/Lapwarden/Lapwarden.conf"

"$with_xvfb" "-screen 0 1280x1024x24 -dpi 96" bash -c '
  app=$1 closer=$2 wm=$3 conf=$4 copies=$5 first_change=$6 second_change=$7
  "$wm" >/dev/null 2>&1 & wm_pid=$!
  trap "kill $wm_pid" EXIT
  # The window manager announces itself on the root window once it manages the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && break
    sleep 0.05
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; then
    echo "$wm did not start managing the screen"
    exit 1
  fi
  for run in first second; do
    change=${first_change}
    [[ $run == second ]] && change=${second_change}
    "$app" & pid=$!
    if ! "$closer" Lapwarden 60 $change; then kill "$pid"; wait "$pid" || true; exit 1; fi
    wait "$pid"
    cp "$conf" "$copies/$run.conf"
  done
' restart "$app" "$closer" "$wm" "$conf" "$work" "${changes[0]}" "${changes[1]}"

stored() {
  awk -F= -v key="$2" '/^\[/{inside = ($0 == "[Settings]"); next} inside && $1 == key {print $2}' "$1"
}

failed=0
runs=(first second)
for run in 0 1; do
  state=$(stored "$work/${runs[$run]}.conf" MainMaximized)
  if [[ "$state" != "${maximized[$run]}" ]]; then
    echo "MainMaximized after the ${runs[$run]} close: '$state', expected ${maximized[$run]}"
    failed=1
  fi
done
for key in "${keys[@]}"; do
  first=$(stored "$work/first.conf" "$key")
  second=$(stored "$work/second.conf" "$key")
  if [[ -z "$first" || -z "$second" ]]; then
    echo "$key: not stored (first close: '$first', second close: '$second')"
    failed=1
  elif ! awk -v a="$first" -v b="$second" -v t="$tolerance" 'BEGIN {d = a - b; exit !(d <= t && -d <= t)}'; then
    echo "$key: $first after the first close, $second after the second"
    failed=1
  fi
done
if (( failed )); then
  exit 1
fi
echo "the second start stored the geometry of the first: $(for key in "${keys[@]}"; do printf '%s=%s ' "$key" "$(stored "$work/second.conf" "$key")"; done)"
