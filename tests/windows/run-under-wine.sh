#!/usr/bin/env bash
# Runs the Windows build's tests under one Wine server for the whole run: it is started, and
# answering, before the first test program starts, so that no program's start races another's for
# a server of its own; it is stopped, and waited for, at the end.
# Usage: run-under-wine.sh WINE WINESERVER COMMAND [ARGUMENT...]
set -euo pipefail
wine=$1
wineserver=$2
shift 2

"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$wineserver" -p
stop() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
}
trap stop EXIT
# A client that ends has been served: the server is up.
"$wine" cmd /c exit
"$@"
