#!/usr/bin/env bash
# Runs the window's tests of the Windows build under Wine:
#   run-window-tests.sh WINDOWS_BUILD WINE WINESERVER NOT_UNDER_WINE
# WINEPATH and QT_PLUGIN_PATH come from the environment; WINEPREFIX names where the prefixes go.
# Every program of a prefix shares its one registry, where the window keeps its settings, so each
# prefix runs one test at a time; the tests are dealt out to a few prefixes side by side, each
# with one Wine server (run-under-wine.sh), its own home and its drive L:, a fresh folder of the
# run, the tests' other drive and their share \\lapwarden-share\logs. Wine's Recycle Bin is the
# freedesktop trash of the Linux side: the home keeps the tests' deletes, and anything else Wine
# writes there, out of the user's; it lies beside the prefix, on the drive of the tests' logs, where the trash takes a file by renaming it.
# The tests named in NOT_UNDER_WINE, each with its reason there, are left out. LAPWARDEN_WINE_TESTS,
# a ctest regular expression, runs only the tests it matches (a developer's quick look at a few).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shards=3
# A few tests chosen by name run in one prefix: ctest deals a share past the end of so short a list
# every test again.
[[ -n ${LAPWARDEN_WINE_TESTS:-} ]] && shards=1

# One prefix's share: run-window-tests.sh --shard N WINDOWS_BUILD NOT_UNDER_WINE
if [[ ${1:-} == --shard ]]; then
  shard=$2
  build=$3
  not_under_wine=$4
  # The prefix's profile folders (Desktop, Documents, ...) lead into the home of the run that
  # made the prefix, which is gone: they are led into this run's. While they lead nowhere the
  # shell has no desktop, and without it no Recycle Bin folder.
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [[ -L $link && ! -e $link ]]; then
      ln -sfn "$HOME" "$link"
    fi
  done
  drive=$(mktemp -d "$HOME/drive.XXXXXX")
  ln -sfn "$drive" "$WINEPREFIX/dosdevices/l:"
  export LAPWARDEN_TEST_DRIVE=L:
  # The same folder as a share, \\lapwarden-share\logs: Wine finds UNC paths below dosdevices/unc.
  mkdir -p "$WINEPREFIX/dosdevices/unc/lapwarden-share"
  ln -sfn "$drive" "$WINEPREFIX/dosdevices/unc/lapwarden-share/logs"
  export LAPWARDEN_TEST_SHARE='\\lapwarden-share\logs'
  # Now and then (about one run in four, quiet machine or not) one test program under Wine ends
  # within 10 ms and writes nothing, before its first line could have run; the cause is not found
  # yet. Such a test is run once more; a test that fails twice fails the run.
  excluded=$(grep -v '^#' "$not_under_wine" | awk 'NF {print $1}' | paste -sd '|')
  exec ctest --test-dir "$build" --label-regex window ${excluded:+--exclude-regex "^($excluded)\$"} \
    ${LAPWARDEN_WINE_TESTS:+--tests-regex "$LAPWARDEN_WINE_TESTS"} \
    --tests-information "$shard,,$shards" --output-on-failure --timeout 240 --repeat until-pass:2
fi

# Every share side by side, on one X server: run-window-tests.sh --all WINDOWS_BUILD WINE WINESERVER NOT_UNDER_WINE
if [[ ${1:-} == --all ]]; then
  shift
  base=$WINEPREFIX
  work=$(mktemp -d "$(dirname "$base")/wine-run.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  pids=()
  for shard in $(seq 1 "$shards"); do
    (
      export WINEPREFIX=$base-$shard HOME=$work/home-$shard
      export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
      mkdir -p "$WINEPREFIX" "$XDG_DATA_HOME/Trash"
      export LAPWARDEN_TEST_TRASH="Z:${XDG_DATA_HOME//\//\\}\\Trash"
      "$here/run-under-wine.sh" "$2" "$3" "$0" --shard "$shard" "$1" "$4"
    ) >"$work/shard-$shard.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for shard in $(seq 1 "$shards"); do
    wait "${pids[$((shard - 1))]}" || failed=1
    echo "=== tests $shard, $((shard + shards)), ... of $shards shares"
    cat "$work/shard-$shard.log"
  done
  exit "$failed"
fi

exec "$here/../../scripts/with-xvfb" "-screen 0 1280x1024x24" "$0" --all "$@"
