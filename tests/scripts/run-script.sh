#!/usr/bin/env bash
# scripts/run.sh builds the viewer, and only what the viewer needs, before it
# starts it: not the test suite, which takes most of a full build's time. It
# runs here on a copy of itself, with a cmake that records what it is asked
# to do and whose build makes a viewer that says it started.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/bin"
cp "$source_dir/scripts/run.sh" "$work/repo/scripts/"
# Everything is installed already: the package step has nothing to do.
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/repo/scripts/install-deps.sh"
cat >"$work/bin/cmake" <<'CMAKE'
#!/usr/bin/env bash
printf '%s\n' "$*" >>"$CMAKE_LOG"
if [ "$1" = --build ]; then
  mkdir -p build/src/window
  printf '#!/bin/sh\necho "viewer started $*"\n' >build/src/window/quillon
  chmod +x build/src/window/quillon
fi
CMAKE
chmod +x "$work/bin/cmake"

output=$(cd /tmp && PATH="$work/bin:$PATH" CMAKE_LOG="$work/cmake.log" \
  bash "$work/repo/scripts/run.sh" PROG.BAS)
fail=0
if [ "$output" != "viewer started PROG.BAS" ]; then
  echo "the viewer was not started with the file: $output"
  fail=1
fi
builds=$(grep -e '^--build' "$work/cmake.log" || true)
if [ "$(printf '%s\n' "$builds" | grep -c -- '--target')" != 1 ] ||
  ! printf '%s\n' "$builds" | grep -Eq -- '--target quillon$'; then
  echo "run.sh builds more than the viewer:"
  cat "$work/cmake.log"
  fail=1
fi
exit $fail
