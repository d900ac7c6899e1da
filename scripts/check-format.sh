#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the tree is not as clang-format
# (with the tree's .clang-format) would write it. Fix with:
#   clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
fi

unformatted=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue  # deleted in the work tree, not yet in the index
  clang-format --style=file "$f" | cmp -s - "$f" || unformatted+=("$f")
done

if [ ${#unformatted[@]} -ne 0 ]; then
  echo "Not clang-format clean (${#unformatted[@]} of ${#files[@]} files):"
  printf '  %s\n' "${unformatted[@]}"
  echo "Fix with: clang-format -i ${unformatted[*]}"
  exit 1
fi
echo "clang-format: all ${#files[@]} files clean"
