#!/usr/bin/env bash
# Builds the Debian package from BUILD into a temporary folder, as `make package` does, and checks
# its contents, that its dependencies name the packages of the Qt libraries the program links, and
# that the program taken out of it prints its version.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$work/lapwarden_${version}_amd64.deb
if [[ ! -f $deb ]]; then
  echo "no package named $(basename "$deb"); cpack made: $(ls "$work")"
  exit 1
fi

id=org.lapwarden.Lapwarden
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expected=(./usr/bin/lapwarden ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/doc/lapwarden/copyright)
for size in 16 24 32 48 64 128 256; do
  expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/$id.png)
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

# The packages that hold the Qt libraries the program links itself, as this system resolves them.
program=$build/app/lapwarden
depends=$(dpkg-deb -f "$deb" Depends)
qt_packages=()
while read -r library; do
  resolved=$(ldd "$program" | awk -v name="$library" '$1 == name {print $3}')
  qt_packages+=("$(dpkg -S "$(realpath "$resolved")" | head -n1 | cut -d: -f1)")
done < <(objdump -p "$program" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ {print $2}')
if (( ${#qt_packages[@]} == 0 )); then
  fail "the program links no Qt library"
fi
for package in "${qt_packages[@]}"; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
grep -qx 'License: GPL-3.0-or-later' "$work/root/usr/share/doc/lapwarden/copyright" ||
  fail "the package's copyright file does not name the licence GPL-3.0-or-later"
printed=$("$work/root/usr/bin/lapwarden" --version)
[[ $printed == "Lapwarden $version" ]] || fail "the packaged program prints '$printed'"

(( failed )) && exit 1
echo "$(basename "$deb"): contents complete; Depends: $depends"
