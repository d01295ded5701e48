#!/usr/bin/env bash
# The command line: --version and --help without a display, an unknown option, and a folder that
# does not exist, after which the window starts as usual.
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

status=0
QT_QPA_PLATFORM=offscreen "$app" --no-such-option >"$work/out" 2>"$work/err" || status=$?
(( status == 2 )) || fail "an unknown option exits with $status"
grep -q "no-such-option" "$work/err" && grep -q "Usage:" "$work/err" || fail "an unknown option printed: $(cat "$work/err")"

missing=$work/no/such/folder
export QT_QPA_PLATFORM=xcb
if ! "$with_xvfb" "-screen 0 1280x1024x24" bash -c '
  "$1" "$3" 2>"$4" & pid=$!
  if ! "$2" Lapwarden 20; then kill "$pid"; wait "$pid" || true; exit 1; fi
  wait "$pid"
' cmdline "$app" "$closer" "$missing" "$work/err"; then
  fail "with a missing folder the window did not start and close as usual"
fi
grep -qF "the folder \"$missing\" does not exist" "$work/err" || fail "a missing folder printed: $(cat "$work/err")"

(( failed )) && exit 1
echo "the command line answers as documented"
