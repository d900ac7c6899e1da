#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the core and the lister, in
# parallel, with the compile commands of a configured build:
#   run-clang-tidy.sh [BUILD_DIR]    (build by default)
# The window code is left out: its Qt macros and generated code are noise to
# these checks. Skips with a message when clang-tidy is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy not found: static checks skipped"
  exit 0
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure the build first" >&2
  exit 1
fi

mapfile -t files < <(find src -name '*.cpp' -not -path 'src/window/*' | sort)
echo "clang-tidy: ${#files[@]} files of src/ (core and lister)"
# One process per file; -P keeps every core busy. Any finding is an error
# (WarningsAsErrors), so xargs fails when one file does. The count of
# warnings clang-tidy filtered out (in the standard library headers) is noise.
set +e
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet 2>&1 |
  { grep -v -E '^[0-9]+ warnings? generated\.$' || true; }
status=${PIPESTATUS[1]}
set -e
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above (checks in .clang-tidy)"
  exit 1
fi
echo "clang-tidy: no findings"
