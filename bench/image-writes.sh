#!/usr/bin/env bash
# Times writing into a disk image as a user does it: 100 small programs put
# into a 720 KB image one process each (quillon-list --put), side by side
# with the same loop of mtools' mcopy, then one write into an image that
# holds them all. Whole processes, start-up included, A and B in turn; prints
# medians and the median of the ratios taken pair by pair. Quillon syncs each
# image to the disk before it takes the old one's place (the safe writer);
# mcopy writes in place and does not. Run by hand, never by the tests:
#
#   bench/image-writes.sh [BUILD_DIR [RUNS]]     (default: build 7)
#
# BUILD_DIR is a build of this project with the benchmarks (for the input
# generator). The images are made in /dev/shm where there is one, as the
# tests' are, so that the figures are the programs' and not the disk's;
# QUILLON_BENCH_DIR names another folder (on a disk, where the sync counts).
set -euo pipefail

build=${1:-build}
runs=${2:-7}
lister=$build/src/cli/quillon-list
generate=$build/bench/quillon_bench_generate
for program in "$lister" "$generate"; do
  [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
done
command -v mcopy >/dev/null || { echo "mtools is missing: scripts/install-deps.sh" >&2; exit 2; }

base=/tmp
[ -w /dev/shm ] && base=/dev/shm
base=${QUILLON_BENCH_DIR:-$base}
work=$(mktemp -d "$base/quillon-image-writes.XXXXXX")
trap 'rm -rf "$work"' EXIT

now() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((10#$t))
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Programs of 1 KB to 6.5 KB, spread evenly, that all fit on the disk
# together (some 380 KB of its 713): P1.BAS ... P100.BAS.
mkdir "$work/batch"
for ((i = 1; i <= 100; i++)); do
  "$generate" bas $((1024 + (i * 7919) % 5632)) "$work/batch/P$i.BAS"
done
batch=("$work"/batch/*)

# One process each, into a new image: Quillon makes it with its first write,
# mformat makes mcopy's.
quillon_batch() {
  rm -f "$work/q.dsk"
  for f in "${batch[@]}"; do "$lister" --put "$work/q.dsk" "$f"; done
}
mcopy_batch() {
  rm -f "$work/m.dsk"
  mformat -C -f 720 -i "$work/m.dsk" ::
  for f in "${batch[@]}"; do mcopy -i "$work/m.dsk" "$f" ::; done
}

timed() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1 </dev/null
  end=$(now)
  echo $((end - start))
}

compare() {
  local label=$1 a=$2 b=$3 ta tb i
  local -a as=() bs=() ratios=()
  timed $a >/dev/null; timed $b >/dev/null
  for ((i = 0; i < runs; i++)); do
    ta=$(timed $a)
    tb=$(timed $b)
    as+=("$ta"); bs+=("$tb")
    ratios+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 1) }')")
  done
  printf '%-48s %10.2f ms %10.2f ms %8.2fx\n' "$label" \
    "$(printf '%s\n' "${as[@]}" | median | awk '{print $1 / 1000}')" \
    "$(printf '%s\n' "${bs[@]}" | median | awk '{print $1 / 1000}')" \
    "$(printf '%s\n' "${ratios[@]}" | median)"
}

echo "${#batch[@]} programs of $(du -cb "${batch[@]}" | tail -1 | cut -f1) bytes in all; $runs pairs after one warm-up pair; medians"
printf '%-48s %13s %13s %9s\n' "" "quillon-list" "mcopy" "ratio"
compare "100 programs into a 720 KB image, one process each" quillon_batch mcopy_batch

# One more program into the image that holds the 100, replaced each time.
quillon_batch
mcopy_batch
one="${batch[0]}"
compare "one write into a 720 KB image of 100 files" \
  "$lister --put $work/q.dsk $one" "mcopy -o -i $work/m.dsk $one ::"
"$lister" --ls "$work/q.dsk" | wc -l | awk '{ print "(the image holds " $1 " files)" }'
