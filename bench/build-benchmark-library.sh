#!/usr/bin/env bash
# Builds Google Benchmark in Release for the benchmarks, from Debian's own
# source of the installed libbenchmark-dev (same version, same patches).
# Debian's library is built without NDEBUG: every run then prints "Library was
# built as DEBUG" and the harness keeps its assertions between iterations.
# Run by hand, once; nothing outside PREFIX changes (apt reads a private
# source list, the system's stays as it is):
#
#   bench/build-benchmark-library.sh [PREFIX]   (default: build-release-deps/benchmark)
#
# The release preset looks in the default PREFIX first and falls back to
# Debian's library; after building, configure again with
# `cmake --preset release --fresh`.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=$(realpath -m "${1:-build-release-deps/benchmark}")
version=$(dpkg-query -W -f='${source:Version}' libbenchmark-dev 2>/dev/null) || {
  echo "libbenchmark-dev is not installed: run scripts/install-deps.sh first" >&2
  exit 2
}
upstream=${version#*:}
upstream=${upstream%-*}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

work=$(mktemp -d /tmp/quillon-benchmark.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources" "$work/lists/partial"
cat >"$work/sources/debian-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_private=(-o Dir::Etc::SourceList="$work/sources/none.list"
  -o Dir::Etc::SourceParts="$work/sources" -o Dir::State::Lists="$work/lists"
  -o APT::Sandbox::User=root)
touch "$work/sources/none.list"
apt-get "${apt_private[@]}" -qq update
(cd "$work" && apt-get "${apt_private[@]}" -qq source --download-only "benchmark=$version")
(cd "$work" && dpkg-source --no-check -x ./*.dsc src >/dev/null)

cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DGIT_VERSION="$upstream" -DBENCHMARK_ENABLE_TESTING=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_INSTALL_DOCS=OFF >/dev/null
cmake --build "$work/build" --parallel
cmake --install "$work/build" >/dev/null
echo "Google Benchmark $version (Release) in $prefix"
echo "now: cmake --preset release --fresh && cmake --build --preset release"
