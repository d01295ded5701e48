#!/usr/bin/env bash
# Checks what the install put below PREFIX: the program, the desktop entry, the icon at every size
# and the AppStream data, and runs the desktop's own validators on them.
set -euo pipefail
prefix=$1
version=$2
id=org.lapwarden.Lapwarden
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
failed=0
fail() { echo "$*"; failed=1; }

[[ -x $prefix/bin/lapwarden ]] || fail "no program at $prefix/bin/lapwarden"
[[ -f $entry ]] || fail "no desktop entry at $entry"
[[ -f $metainfo ]] || fail "no AppStream data at $metainfo"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} PNG icon: $(file "$png")"
done
(( failed )) && exit 1

grep -qx 'Exec=lapwarden %f' "$entry" || fail "the desktop entry does not start 'lapwarden %f'"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry does not name the icon $id"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data does not name the release $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the AppStream data does not name the licence GPL-3.0-or-later"

# desktop-file-validate exits 0 on warnings: any line it prints counts.
if ! report=$(desktop-file-validate "$entry" 2>&1) || [[ -n $report ]]; then
  fail "desktop-file-validate: $report"
fi
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net failed"
(( failed )) && exit 1
echo "installed layout below $prefix is complete and valid"
