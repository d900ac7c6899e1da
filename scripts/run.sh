#!/usr/bin/env bash
# Installs what is missing, builds the viewer and starts it; its arguments go
# to the viewer (`bash scripts/run.sh PROG.BAS` opens PROG.BAS).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_BUILD_VIEWER=ON -DQUILLON_BUILD_TESTS=ON
# The viewer and what it links, not the test suite: that is scripts/test.sh's.
cmake --build build --parallel --target quillon
exec build/src/window/quillon "$@"
