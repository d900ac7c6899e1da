#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, headless.
# Then, with clang, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan), together with a short run of
# every fuzz target (QUILLON_FUZZ_SECONDS each, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_BUILD_VIEWER=ON -DQUILLON_BUILD_TESTS=ON
cmake --build build --parallel
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: no sanitizer build, no fuzz runs"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLON_BUILD_VIEWER=ON -DQUILLON_BUILD_TESTS=ON -DQUILLON_BUILD_BENCHMARKS=OFF \
  -DQUILLON_SANITIZE=ON -DQUILLON_BUILD_FUZZERS=ON \
  -DQUILLON_FUZZ_SECONDS="${QUILLON_FUZZ_SECONDS:-60}"
cmake --build build-asan --parallel
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
