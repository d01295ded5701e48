#!/usr/bin/env bash
# Wine, run with the environment of the tests (WINEDEBUG, WINEDLLOVERRIDES), leaves the user's home
# as it was: a fresh prefix made as prepare-wineprefix.cmake makes it, then a later server start
# in it, as each run of the tests makes one, all in a home of this test's own, which stays empty.
# Usage: wine-home-test.sh WINE WINESERVER
set -euo pipefail
wine=$1
wineserver=$2
work=$(mktemp -d)
export HOME=$work/home WINEPREFIX=$work/prefix
mkdir -p "$HOME"
stop() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  rm -rf "$work"
}
trap stop EXIT

home_stayed_empty() {
  local written
  written=$(cd "$HOME" && find . -mindepth 1 | sort)
  [[ -z $written ]] && return
  echo "$1 wrote into the home:"
  echo "$written"
  exit 1
}

if ! "$wine" wineboot -i >"$work/output" 2>&1; then
  echo "wineboot failed in the fresh prefix:"
  cat "$work/output"
  exit 1
fi
"$wineserver" -w
home_stayed_empty "making the prefix"
for start in "the first" "a later"; do
  if ! "$wine" cmd /c exit >"$work/output" 2>&1; then
    echo "$start program in the prefix failed:"
    cat "$work/output"
    exit 1
  fi
  "$wineserver" -w
  home_stayed_empty "$start server start"
done
echo "the home stayed empty"
