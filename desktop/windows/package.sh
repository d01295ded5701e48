#!/usr/bin/env bash
# Makes the Windows package, a zip that is unpacked anywhere and run:
#   package.sh WINDOWS_BUILD QT_DIR OBJDUMP CXX VERSION SOURCE_DIR OUT_DIR
# OUT_DIR/lapwarden-VERSION-windows-x64.zip holds one folder of that name with lapwarden.exe, the
# DLLs it imports from Qt and the compiler's runtime, the plug-ins that its Qt modules load (the
# windows platform for Qt Gui, the Windows style for Qt Widgets) with their own DLLs, README.txt
# and LICENSE.txt. The DLLs are found from the imports of each file in turn, so a module the
# program comes to use is taken along by itself; what neither Qt nor the compiler brings is the
# system's own.
set -euo pipefail
build=$1
qt=$2
objdump=$3
cxx=$4
version=$5
source=$6
out=$7

name=lapwarden-$version-windows-x64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/$name
mkdir -p "$root"

imports() { "$objdump" -p "$1" | awk '$1 == "DLL" && $2 == "Name:" {print $3}'; }

# The DLL of that name from Qt or the compiler, or nothing for one of the system's.
resolve() {
  local found
  found=$(find "$qt/bin" -maxdepth 1 -iname "$1" -print -quit)
  if [[ -z $found ]]; then
    found=$("$cxx" -print-file-name="$1")
    [[ $found == /* && -f $found ]] || found=
  fi
  [[ -n $found ]] && realpath "$found"
  return 0
}

cp "$build/app/lapwarden.exe" "$root/"
queue=("$root/lapwarden.exe")
if imports "$root/lapwarden.exe" | grep -qix 'Qt6Gui.dll'; then
  mkdir -p "$root/platforms"
  cp "$qt/plugins/platforms/qwindows.dll" "$root/platforms/"
  queue+=("$root/platforms/qwindows.dll")
fi
if imports "$root/lapwarden.exe" | grep -qix 'Qt6Widgets.dll'; then
  mkdir -p "$root/styles"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$root/styles/"
  queue+=("$root/styles/qwindowsvistastyle.dll")
fi
while (( ${#queue[@]} )); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    [[ -e $root/$dll ]] && continue
    found=$(resolve "$dll")
    [[ -z $found ]] && continue
    cp "$found" "$root/$dll"
    queue+=("$root/$dll")
  done < <(imports "$file")
done

# The compiler's runtime and the program carry their debugging symbols; Qt's DLLs are stripped.
strip=${objdump%objdump}strip
"$strip" --strip-debug "$root/lapwarden.exe"
for dll in "$root"/lib*.dll; do
  "$strip" --strip-debug "$dll"
done

sed "s/@VERSION@/$version/g" "$source/desktop/windows/README.txt" > "$root/README.txt"
cp "$source/LICENSE" "$root/LICENSE.txt"
mkdir -p "$out"
rm -f "$out/$name.zip"
(cd "$stage" && cmake -E tar cf "$out/$name.zip" --format=zip "$name")
echo "$out/$name.zip"
