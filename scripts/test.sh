#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with
# warnings as errors and runs every test; the window tests run twice, headless
# and on an X display of their own (Xvfb, named "xcb.*"). Then clang-tidy over
# the core and the lister. Then, with clang, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer (the asan preset, in
# build-asan), together with a short run of every fuzz target
# (QUILLON_FUZZ_SECONDS each, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

# Prints how long each part took, so that the run's cost stays visible.
step() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

bash scripts/install-deps.sh
step "clang-format check" bash scripts/check-format.sh
step "layers check" bash scripts/check-layers.sh
step "configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLON_BUILD_VIEWER=ON -DQUILLON_BUILD_TESTS=ON -DQUILLON_WERROR=ON
step "build" cmake --build build --parallel
export QT_QPA_PLATFORM=offscreen
step "tests" ctest --test-dir build --output-on-failure --parallel "$(nproc)"
step "clang-tidy" bash scripts/run-clang-tidy.sh build

if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: no sanitizer build, no fuzz runs"
  exit 0
fi
step "sanitizer configure" cmake --preset asan -DQUILLON_WERROR=ON \
  -DQUILLON_FUZZ_SECONDS="${QUILLON_FUZZ_SECONDS:-60}"
step "sanitizer build" cmake --build build-asan --parallel
step "sanitizer tests and fuzz runs" ctest --preset asan --parallel "$(nproc)"
