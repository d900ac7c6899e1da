#!/usr/bin/env bash
# Builds the Debian package from the build tree and looks inside it: the
# control fields, the files and where they go, the validators on the installed
# copies, and the packaged lister on a small program.
# Usage: deb-package.sh path/to/cpack path/to/build
set -euo pipefail
cpack=$1
build=$(cd "$2" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "$*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/quillon_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $out"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = quillon ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libarchive13 qt6-qpa-plugins fonts-liberation; do
  grep -qxF "$dep" <<<"$names" || fail "Depends lacks $dep: $depends"
done
# A list-valued CMake variable would reach the control file with ";" in it.
if dpkg-deb -f "$deb" Description | grep -q ';'; then
  dpkg-deb -f "$deb" Description
  fail "the description carries list separators"
fi

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in \
  ./usr/bin/quillon ./usr/bin/quillon-list \
  ./usr/share/applications/quillon.desktop \
  ./usr/share/metainfo/io.github.quillon.Quillon.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/quillon.png \
  ./usr/share/icons/hicolor/256x256/apps/quillon.png \
  ./usr/share/icons/hicolor/scalable/apps/quillon.svg \
  ./usr/share/man/man1/quillon-list.1.gz; do
  grep -qx -- "$file" <<<"$contents" || fail "package lacks $file"
done

root="$out/root"
dpkg-deb -x "$deb" "$root"
grep -qx 'Exec=quillon' "$root/usr/share/applications/quillon.desktop" || fail "Exec is not quillon"
grep -qx 'Icon=quillon' "$root/usr/share/applications/quillon.desktop" || fail "Icon is not quillon"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/usr/share/applications/quillon.desktop"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quillon.Quillon.metainfo.xml"
fi
zcat "$root/usr/share/man/man1/quillon-list.1.gz" | grep -q '^\.TH QUILLON-LIST 1' || fail "man page"

# 10 PRINT "HI"
printf '\xff\x01\x80\x0a\x00\x91\x20\x22HI\x22\x00\x00\x00' > "$out/HI.BAS"
listing=$("$root/usr/bin/quillon-list" "$out/HI.BAS")
[ "$listing" = '10 PRINT "HI"' ] || fail "packaged quillon-list printed: $listing"
echo "package $(basename "$deb") is complete"
