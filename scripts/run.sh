#!/usr/bin/env bash
# Installs what is missing, builds Quillon and starts the viewer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_BUILD_VIEWER=ON -DQUILLON_BUILD_TESTS=ON
cmake --build build --parallel
if [ -x build/src/window/quillon ]; then
  exec build/src/window/quillon
fi
build/src/cli/quillon-list --help
