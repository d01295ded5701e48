#!/usr/bin/env bash
# Installs the build into a fresh PREFIX, as `cmake --install build --prefix P` does for a user.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix"
