#!/usr/bin/env bash
# Builds the Debian package from the build tree and looks inside it: the
# control fields, the files and where they go, the validators on the installed
# copies, the file types the menu entry opens as a desktop sees them, the
# packaged lister on a small program, and lintian where it is installed.
# Usage: deb-package.sh path/to/cpack path/to/build [STATIC_RUNTIME]
# STATIC_RUNTIME is ON when the lister links libstdc++ in (not in a
# sanitizer build).
set -euo pipefail
cpack=$1
build=$(cd "$2" && pwd)
static_runtime=${3:-OFF}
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
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libarchive13 qt6-qpa-plugins fonts-liberation fonts-dejavu-core fonts-unifont; do
  grep -qxF "$dep" <<<"$names" || fail "Depends lacks $dep: $depends"
done
dpkg-deb -f "$deb" Recommends | grep -qw fonts-noto-cjk || fail "Recommends lacks fonts-noto-cjk"
# A list-valued CMake variable would reach the control file with ";" in it.
if dpkg-deb -f "$deb" Description | grep -q ';'; then
  dpkg-deb -f "$deb" Description
  fail "the description carries list separators"
fi
# Debian's limit: under 80 columns, a continuation line's leading blank counted.
long=$(dpkg-deb -f "$deb" Description | awk 'length($0) > 79')
[ -z "$long" ] || fail "description lines of 80 columns or more: $long"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in \
  ./usr/bin/quillon ./usr/bin/quillon-list ./usr/bin/quillon-lsp \
  ./usr/share/applications/quillon.desktop \
  ./usr/share/mime/packages/quillon.xml \
  ./usr/share/metainfo/io.github.quillon.Quillon.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/quillon.png \
  ./usr/share/icons/hicolor/256x256/apps/quillon.png \
  ./usr/share/icons/hicolor/scalable/apps/quillon.svg \
  ./usr/share/man/man1/quillon.1.gz ./usr/share/man/man1/quillon-list.1.gz \
  ./usr/share/man/man1/quillon-lsp.1.gz \
  ./usr/share/doc/quillon/copyright ./usr/share/doc/quillon/changelog.gz; do
  grep -qx -- "$file" <<<"$contents" || fail "package lacks $file"
done

root="$out/root"
dpkg-deb -x "$deb" "$root"
grep -qx 'Exec=quillon %f' "$root/usr/share/applications/quillon.desktop" || fail "Exec is not quillon %f"
grep -qx 'Icon=quillon' "$root/usr/share/applications/quillon.desktop" || fail "Icon is not quillon"
if command -v desktop-file-validate > /dev/null; then
  # Its hints (two main categories, ...) leave its status 0.
  said=$(desktop-file-validate "$root/usr/share/applications/quillon.desktop" 2>&1) ||
    fail "desktop-file-validate: $said"
  [ -z "$said" ] || fail "desktop-file-validate: $said"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quillon.Quillon.metainfo.xml"
fi
# The file types. The desktop entry and the AppStream file name exactly the
# types that the shared-mime-info file defines.
mime_xml="$root/usr/share/mime/packages/quillon.xml"
if command -v xmllint > /dev/null; then
  xmllint --noout "$mime_xml"
fi
defined=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml" | sort)
[ "$defined" = "$(printf '%s\n' application/x-msx-basic text/x-msx-basic-listing)" ] ||
  fail "the types defined: $defined"
in_entry=$(sed -n 's/^MimeType=//p' "$root/usr/share/applications/quillon.desktop" | tr ';' '\n' |
  sed '/^$/d' | sort)
[ "$in_entry" = "$defined" ] || fail "MimeType= lists: $in_entry"
in_metainfo=$(sed -n 's/.*<mediatype>\(.*\)<\/mediatype>.*/\1/p' \
  "$root/usr/share/metainfo/io.github.quillon.Quillon.metainfo.xml" | sort)
[ "$in_metainfo" = "$defined" ] || fail "the AppStream file's mediatypes: $in_metainfo"

# As installed: the package's definitions merged into the system's and the
# desktop entries' cache built, as shared-mime-info's and desktop-file-utils'
# triggers do; then xdg-mime asked in a home and data directory of their own,
# once as a plain desktop (the first matching name wins, content is read only
# for a file whose name matches nothing) and once as GNOME (gio, which reads
# the content when names conflict).
for tool in xdg-mime mimetype gio update-mime-database update-desktop-database; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
data="$out/data" home="$out/home"
mkdir -p "$data/mime/packages" "$data/applications" "$home"
cp /usr/share/mime/packages/*.xml "$mime_xml" "$data/mime/packages/"
cp "$root/usr/share/applications/quillon.desktop" "$data/applications/"
in_scratch() {
  env -i PATH="$PATH" HOME="$home" XDG_CURRENT_DESKTOP="${desktop:-}" \
    XDG_DATA_HOME="$home/.local/share" XDG_DATA_DIRS="$data" \
    XDG_CONFIG_HOME="$home/.config" XDG_CONFIG_DIRS="$home/.config-system" "$@"
}
# It reports a definition it cannot read, and goes on without it.
in_scratch update-mime-database "$data/mime" > "$out/mime.log" 2>&1
[ ! -s "$out/mime.log" ] || { cat "$out/mime.log"; fail "update-mime-database complained"; }
in_scratch update-desktop-database "$data/applications"

files="$out/files"
mkdir "$files"
tokenized='\xff\x01\x80\x0a\x00\x91\x20\x22HI\x22\x00\x00\x00' # 10 PRINT "HI"
listing='10 PRINT "HI"\r\n'
utf16='\xff\xfe1\x000\x00 \x00' # "10 " with its byte-order mark
signature='-----BEGIN PGP SIGNATURE-----\n\niQEz\n-----END PGP SIGNATURE-----\n'
# file name   content     type ("-": neither of Quillon's)   desktops
cases="
HI.BAS        tokenized   application/x-msx-basic            X-Generic GNOME
hi.bas        tokenized   application/x-msx-basic            X-Generic GNOME
HI            tokenized   application/x-msx-basic            X-Generic GNOME
HI.ASC        listing     text/x-msx-basic-listing           X-Generic GNOME
hi.asc        listing     text/x-msx-basic-listing           X-Generic GNOME
LISTING.BAS   listing     text/x-msx-basic-listing           GNOME
NOTE          utf16       -                                  X-Generic GNOME
SIG.ASC       signature   application/pgp-signature          GNOME
"
while read -r name content want desktops; do
  [ -n "$name" ] || continue
  printf -- "${!content}" > "$files/$name"
  for desktop in $desktops; do
    got=$(in_scratch xdg-mime query filetype "$files/$name")
    if [ "$want" = - ]; then
      case "$got" in application/x-msx-basic | text/x-msx-basic-listing | "")
        fail "$desktop: $name ($content) is taken for '$got'" ;;
      esac
    else
      [ "$got" = "$want" ] || fail "$desktop: $name ($content) is '$got', not $want"
    fi
  done
done <<<"$cases"
# Every desktop asks the same files for the handler.
desktop=X-Generic
for type in $defined; do
  got=$(in_scratch xdg-mime query default "$type")
  [ "$got" = quillon.desktop ] || fail "$type opens with '$got', not quillon.desktop"
done

for page in quillon quillon-list quillon-lsp; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1 " || fail "man page $page"
done
# The copyright file in the machine-readable format, and a changelog whose
# latest entry is this version's.
doc="$root/usr/share/doc/quillon"
[ "$(head -n 1 "$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format"
command -v dpkg-parsechangelog > /dev/null ||
  fail "dpkg-parsechangelog is missing (scripts/install-deps.sh installs it)"
zcat "$doc/changelog.gz" > "$out/changelog"
logged=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
[ "$logged" = "$(dpkg-deb -f "$deb" Version)" ] || fail "the changelog's latest version is '$logged'"

# 10 PRINT "HI"
printf '\xff\x01\x80\x0a\x00\x91\x20\x22HI\x22\x00\x00\x00' > "$out/HI.BAS"
listing=$("$root/usr/bin/quillon-list" "$out/HI.BAS")
[ "$listing" = '10 PRINT "HI"' ] || fail "packaged quillon-list printed: $listing"
# The packaged server answers an editor's first request, and ends on exit.
frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
answer=$({ frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{}}'
  frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
  frame '{"jsonrpc":"2.0","method":"exit"}'; } | timeout 10 "$root/usr/bin/quillon-lsp") ||
  fail "packaged quillon-lsp failed: $answer"
grep -q '"name":"quillon-lsp"' <<<"$answer" || fail "packaged quillon-lsp answered: $answer"
# Every run of quillon-list pays for each shared library it needs at start:
# libarchive is opened only when an archive is, and where libstdc++ is linked
# in, libc alone is left besides the loader itself.
needed=$(readelf -d "$root/usr/bin/quillon-list" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
  grep -v '^ld-linux' | tr '\n' ' ')
case "$needed" in *libarchive*) fail "quillon-list loads libarchive at start: $needed" ;; esac
if [ "$static_runtime" = ON ]; then
  [ "$needed" = "libc.so.6 " ] || fail "quillon-list needs more than libc at start: $needed"
fi

# Debian's own checks, failing on errors and warnings. --allow-root: run as
# root (as on CI) it would warn about that first.
if command -v lintian > /dev/null; then
  lintian --allow-root --fail-on error,warning "$deb" > "$out/lintian.log" 2>&1 ||
    { cat "$out/lintian.log"; fail "lintian found errors or warnings"; }
fi
echo "package $(basename "$deb") is complete"
