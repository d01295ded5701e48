#!/usr/bin/env bash
# The command line: read whole before any window exists, so that every answer but the window works
# without a display (no DISPLAY, no QT_QPA_PLATFORM): --version, --help, --help-all, an unknown
# option and two folders (usage errors: 2 and the usage text), and a plain start, which says in one
# line that it needs a display. With a display, a folder that does not exist and a file given as
# the folder are named in a warning, after which the window starts as usual.
set -euo pipefail
# An X server of the test's own that names its display once it is ready.
with_xvfb="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb"
app=$1
closer=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
failed=0
fail() { echo "$*"; failed=1; }

printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" --version) || fail "--version failed"
[[ $printed == "Lapwarden $version" ]] || fail "--version printed '$printed'"

help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" --help) || fail "--help failed"
for option in --help --version FOLDER; do
  grep -q -- "$option" <<<"$help" || fail "--help does not list $option"
done

without_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$@"; }

all=$(without_display --help-all) || fail "--help-all failed"
for option in --help-all --platform --style FOLDER; do
  grep -q -- "$option" <<<"$all" || fail "--help-all does not list $option"
done

# A usage error: its exit status, that it names the problem, and the usage text.
usage_error() {
  local what=$1 expected=$2
  shift 2
  local status=0
  without_display "$@" >"$work/out" 2>"$work/err" || status=$?
  (( status == 2 )) || fail "$what exits with $status"
  grep -qF -- "$expected" "$work/err" && grep -q "Usage:" "$work/err" || fail "$what printed: $(cat "$work/err")"
}
usage_error "an unknown option" "no-such-option" --no-such-option
usage_error "two folders" "Only one folder can be listed." "$work" "$HOME"

status=0
without_display >"$work/out" 2>"$work/err" || status=$?
(( status == 1 )) || fail "a start without a display exits with $status"
[[ $(wc -l <"$work/err") -eq 1 ]] && grep -q "needs a display" "$work/err" ||
  fail "a start without a display printed: $(cat "$work/err")"

export QT_QPA_PLATFORM=xcb
# Starts the window with the argument, closes it as a window manager would, and keeps its errors.
start_and_close() {
  "$with_xvfb" "-screen 0 1280x1024x24" bash -c '
    "$1" "$3" 2>"$4" & pid=$!
    if ! "$2" Lapwarden 60; then kill "$pid"; wait "$pid" || true; exit 1; fi
    wait "$pid"
  ' cmdline "$app" "$closer" "$1" "$work/err"
}

missing=$work/no/such/folder
start_and_close "$missing" || fail "with a missing folder the window did not start and close as usual"
grep -qF "the folder \"$missing\" does not exist" "$work/err" || fail "a missing folder printed: $(cat "$work/err")"

file=$work/a-log.ld
: >"$file"
start_and_close "$file" || fail "with a file as the folder the window did not start and close as usual"
grep -qF "\"$file\" is not a folder" "$work/err" || fail "a file as the folder printed: $(cat "$work/err")"

(( failed )) && exit 1
echo "the command line answers as documented"
