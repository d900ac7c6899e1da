#!/usr/bin/env bash
# Runs Neovim headless, with no configuration of its own and no display,
# against quillon-lsp on a copy of the fixture listing, and compares what its
# LSP client got with the expected lines.
# Usage: run-neovim.sh NVIM QUILLON_LSP FIXTURE EXPECTED
set -euo pipefail
nvim=$1 server=$2 fixture=$3 expected=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixture" "$work/"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
export QUILLON_LSP="$server" QUILLON_FIXTURE="$work/$(basename "$fixture")" QUILLON_OUT="$work/got"
unset DISPLAY WAYLAND_DISPLAY
status=0
timeout 60 "$nvim" --headless -u NONE -i NONE -n -c "luafile $here/client.lua" </dev/null \
  >"$work/nvim.log" 2>&1 || status=$?
if [ ! -f "$work/got" ] || [ $status -ne 0 ]; then
  echo "nvim ended with status $status"
  cat "$work/nvim.log" "$work/got" 2>/dev/null || true
  exit 1
fi
diff -u "$expected" "$work/got"
