#!/usr/bin/env bash
# Runs the window's tests of the Windows build under Wine:
#   run-window-tests.sh WINDOWS_BUILD WINE WINESERVER NOT_UNDER_WINE
# WINEPREFIX, WINEPATH and QT_PLUGIN_PATH come from the environment. The run has an X server of its
# own (scripts/with-xvfb) and one Wine server (run-under-wine.sh). The drive L: of the prefix is a
# fresh folder of this run, the tests' other drive. The tests named in NOT_UNDER_WINE, each with
# its reason there, are left out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [[ ${1:-} != --inside ]]; then
  mkdir -p "$WINEPREFIX"
  # Wine's Recycle Bin is the freedesktop trash of the Linux side: a home of the run's own keeps
  # the tests' deletes, and anything else Wine writes there, out of the user's. It lies beside the
  # prefix, on the drive of the tests' logs, where the trash takes a file by renaming it.
  home=$(mktemp -d "$(dirname "$WINEPREFIX")/wine-home.XXXXXX")
  trap 'rm -rf "$home"' EXIT
  export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config
  mkdir -p "$XDG_DATA_HOME/Trash"
  export LAPWARDEN_TEST_TRASH="Z:${XDG_DATA_HOME//\//\\}\\Trash"
  "$here/../../scripts/with-xvfb" "-screen 0 1280x1024x24" \
    "$here/run-under-wine.sh" "$2" "$3" "$0" --inside "$@"
  exit
fi
shift
build=$1
not_under_wine=$4

drive=$(mktemp -d)
cleanup() {
  rm -f "$WINEPREFIX/dosdevices/l:"
  rm -rf "$drive"
}
trap cleanup EXIT
ln -sfn "$drive" "$WINEPREFIX/dosdevices/l:"
export LAPWARDEN_TEST_DRIVE=L:

# One test at a time: every program of the prefix shares its one registry, where the window keeps
# its settings.
excluded=$(grep -v '^#' "$not_under_wine" | awk 'NF {print $1}' | paste -sd '|')
ctest --test-dir "$build" --label-regex window ${excluded:+--exclude-regex "^($excluded)\$"} \
  --output-on-failure --timeout 120
