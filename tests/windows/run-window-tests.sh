#!/usr/bin/env bash
# Runs the window's tests of the Windows build under Wine:
#   run-window-tests.sh WINDOWS_BUILD WINE WINESERVER NOT_UNDER_WINE
# WINEPREFIX, WINEPATH and QT_PLUGIN_PATH come from the environment. One Wine server serves the
# whole run: Wine programs that start side by side while no server runs may each start one, and a
# program then waits for ever at its end. A virtual X server gives Wine a display where there is
# one. The drive L: of the prefix is a fresh folder of this run, the tests' other drive. The tests
# named in NOT_UNDER_WINE, each with its reason there, are left out.
set -euo pipefail
build=$1
wine=$2
wineserver=$3
not_under_wine=$4

if command -v xvfb-run >/dev/null && [[ -z ${LAPWARDEN_INSIDE_XVFB:-} ]]; then
  export LAPWARDEN_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

drive=$(mktemp -d)
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -f "$WINEPREFIX/dosdevices/l:"
  rm -rf "$drive"
}
trap cleanup EXIT
mkdir -p "$WINEPREFIX"
"$wineserver" -p
# A fresh prefix is made by the first program that starts in it.
"$wine" wineboot >/dev/null 2>&1
ln -sfn "$drive" "$WINEPREFIX/dosdevices/l:"
export LAPWARDEN_TEST_DRIVE=L:

# One test at a time: every program of the prefix shares its one registry, where the window keeps
# its settings.
excluded=$(grep -v '^#' "$not_under_wine" | awk 'NF {print $1}' | paste -sd '|')
ctest --test-dir "$build" --label-regex window ${excluded:+--exclude-regex "^($excluded)\$"} \
  --output-on-failure --timeout 120
