#!/usr/bin/env bash
# Makes the Windows package as `make package-windows` does and tries it as a Windows user would:
#   package-test.sh WINE WINESERVER CLOSER PACKAGE_COMMAND...
# Checks the zip's contents and that every DLL a file in it imports is in it or is the system's
# own; unpacks it into a fresh Wine prefix, in a folder whose name has spaces, with no path to the
# build's Qt; starts lapwarden.exe there on a display, closes its window as a window manager would,
# and checks that it ended well and kept its settings in the prefix's registry.
set -euo pipefail
wine=$1
wineserver=$2
closer=$3
shift 3

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
# Whatever Wine writes below the Linux home goes into the test's own.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "$*"; failed=1; }

zip=$("$@" "$work/out" | tail -n1)
[[ -f $zip ]] || { echo "the package command made no zip: $zip"; exit 1; }
folder=$(basename "$zip" .zip)
[[ $folder =~ ^lapwarden-[0-9.]+-windows-x64$ ]] || fail "the zip is named $folder.zip"

unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot >/dev/null 2>&1
place="$WINEPREFIX/drive_c/Program Files/Lap logs and more"
mkdir -p "$place"
(cd "$place" && cmake -E tar xf "$zip")
root=$place/$folder

for file in lapwarden.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Charts.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll README.txt \
            LICENSE.txt; do
  [[ -f $root/$file ]] || fail "the zip lacks $file"
done
grep -q "GNU GENERAL PUBLIC LICENSE" "$root/LICENSE.txt" || fail "LICENSE.txt is not the GPL"
grep -q "GPL-3.0-or-later" "$root/README.txt" || fail "README.txt names no licence"

# Every import is beside the program or one of the system's DLLs that Wine provides; the API sets
# (api-ms-win-..., ext-ms-...) are names that the system's loader maps to its own DLLs.
system32=$WINEPREFIX/drive_c/windows/system32
objdump=$(command -v x86_64-w64-mingw32-objdump)
while read -r file; do
  while read -r dll; do
    [[ ${dll,,} =~ ^(api|ext)-ms- ]] && continue
    [[ -n $(find "$root" -maxdepth 1 -iname "$dll" -print -quit) ]] && continue
    [[ -n $(find "$system32" -maxdepth 1 -iname "$dll" -print -quit) ]] && continue
    fail "$(basename "$file") imports $dll, which is neither in the zip nor the system's"
  done < <("$objdump" -p "$file" | awk '$1 == "DLL" && $2 == "Name:" {print $3}')
done < <(find "$root" -iname '*.exe' -o -iname '*.dll')
(( failed )) && exit 1

# The program from the unpacked folder, on a display of its own.
"$(dirname "$0")/../../scripts/with-xvfb" "-screen 0 1280x1024x24" bash -c '
  "$1" "$2" & pid=$!
  if ! "$3" Lapwarden 60; then kill "$pid"; wait "$pid" || true; exit 1; fi
  wait "$pid"
' package "$wine" "C:\\Program Files\\Lap logs and more\\$folder\\lapwarden.exe" "$closer" ||
  { echo "lapwarden.exe from the unpacked zip did not start, show its window and end well"; exit 1; }

stored=$("$wine" reg query 'HKCU\Software\Lapwarden\Lapwarden\Settings' 2>/dev/null | tr -d '\r' |
         awk '$2 ~ /^REG_/ {print $1}')
for key in FileName MotecPath DeletePermanently MainWidth MainHeight lw1c1 lw4c1 picSplitter; do
  grep -qx "$key" <<<"$stored" || fail "the registry lacks the setting $key after the close; it holds: $stored"
done
(( failed )) && exit 1
echo "$(basename "$zip") starts from \"C:\\Program Files\\Lap logs and more\" in a fresh prefix and keeps its settings in the registry"
