#!/usr/bin/env bash
# Times quillon-list as a user runs it: whole processes, start-up included,
# side by side with cat on the same file, A and B in turn so that a drift of
# the machine's speed moves both. Prints medians and the median of the ratios
# taken pair by pair, then the batch of one process per small program, then
# the peak memory. Run by hand, never by the tests:
#
#   bench/whole-process.sh [BUILD_DIR [RUNS]]     (default: build 11)
#
# BUILD_DIR is a build of this project with the benchmarks (for the input
# generator). Pinned to one processor when taskset is there; QUILLON_BENCH_CPU
# chooses which.
set -euo pipefail

build=${1:-build}
runs=${2:-11}
lister=$build/src/cli/quillon-list
generate=$build/bench/quillon_bench_generate
for program in "$lister" "$generate"; do
  [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
done

work=$(mktemp -d /tmp/quillon-whole.XXXXXX)
trap 'rm -rf "$work"' EXIT

pin=()
if command -v taskset >/dev/null; then
  cpu=${QUILLON_BENCH_CPU:-$(awk '/Cpus_allowed_list/ {print $2}' /proc/self/status | cut -d, -f1 | cut -d- -f1)}
  pin=(taskset -c "$cpu")
  echo "pinned to CPU $cpu"
fi

# Microseconds on bash's own clock, which costs no process; date otherwise.
now() {
  if [ -n "${EPOCHREALTIME:-}" ]; then
    local t=${EPOCHREALTIME/[.,]/}
    echo $((10#$t))
  else
    echo $(($(date +%s%N) / 1000))
  fi
}

# Runs its arguments once with the output thrown away; prints microseconds.
time_once() {
  local start end
  start=$(now)
  "${pin[@]}" "$@" >/dev/null 2>&1 </dev/null || true
  end=$(now)
  echo $((end - start))
}

# median of the numbers on standard input
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# compare LABEL "A ..." "B ...": one warm-up pair, then RUNS pairs A B A B ...
compare() {
  local label=$1 a=$2 b=$3 ta tb i
  local -a as=() bs=() ratios=()
  # shellcheck disable=SC2086  # the commands are word lists on purpose
  time_once $a >/dev/null; time_once $b >/dev/null
  for ((i = 0; i < runs; i++)); do
    ta=$(time_once $a)
    tb=$(time_once $b)
    as+=("$ta"); bs+=("$tb")
    ratios+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 1) }')")
  done
  printf '%-44s %10.2f ms %10.2f ms %8.2fx\n' "$label" \
    "$(printf '%s\n' "${as[@]}" | median | awk '{print $1 / 1000}')" \
    "$(printf '%s\n' "${bs[@]}" | median | awk '{print $1 / 1000}')" \
    "$(printf '%s\n' "${ratios[@]}" | median)"
}

for mb in 1 10 30; do
  "$generate" bas $((mb << 20)) "$work/big$mb.BAS"
  "$generate" asc $((mb << 20)) "$work/big$mb.ASC"
done
"$generate" bas $((100 << 20)) "$work/big100.BAS"
"$generate" tokenizable $((30 << 20)) "$work/fits30.ASC"
mkdir "$work/batch"
"$generate" batch 100 "$work/batch"

# The batch as a user would write it: one process per file, in a shell loop.
cat >"$work/batch.sh" <<'SCRIPT'
program=$1; shift
for f in "$@"; do "$program" "$f" >/dev/null; done
SCRIPT
batch=("$work"/batch/*)

echo "runs: $runs pairs after one warm-up pair; medians"
printf '%-44s %13s %13s %9s\n' "" "quillon-list" "cat" "ratio"
for mb in 1 10 30; do
  for kind in BAS ASC; do
    file=$work/big$mb.$kind
    compare "$mb MB $kind" "$lister $file" "cat $file"
  done
done
compare "100 MB BAS" "$lister $work/big100.BAS" "cat $work/big100.BAS"
# The decoding alone: --stats writes nothing but its two lines.
compare "30 MB BAS --stats" "$lister --stats $work/big30.BAS" "cat $work/big30.BAS"
compare "30 MB BAS --msx" "$lister --msx $work/big30.BAS" "cat $work/big30.BAS"
compare "30 MB BAS --charset intl" "$lister --charset intl $work/big30.BAS" "cat $work/big30.BAS"
compare "30 MB BAS --xref" "$lister --xref $work/big30.BAS" "cat $work/big30.BAS"
compare "30 MB ASC --xref" "$lister --xref $work/big30.ASC" "cat $work/big30.ASC"
# The tokenizer reads and crunches every line of the 30 MB listing, whose
# 6552 last lines then are too many for MSX-BASIC's memory (the error comes
# at the end, nothing is written); the listing of 780 line numbers typed again
# and again ends in a program of 24 KB, which is written.
compare "30 MB ASC --tokenize (too large at the end)" \
  "$lister --tokenize -o $work/out.BAS $work/big30.ASC" "cat $work/big30.ASC"
compare "30 MB ASC --tokenize, 780 line numbers" \
  "$lister --tokenize -o $work/out.BAS $work/fits30.ASC" "cat $work/fits30.ASC"
compare "batch of ${#batch[@]} small programs, one process each" \
  "bash $work/batch.sh $lister ${batch[*]}" "bash $work/batch.sh cat ${batch[*]}"

echo
echo "peak memory (maximum resident set size)"
if [ ! -x /usr/bin/time ] && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time >/dev/null </dev/null || true
fi
if [ -x /usr/bin/time ]; then
  # The listing is written as it is decoded and kept nowhere: the same
  # memory at 30 and 100 MB. --xref keeps the cross-reference, its text.
  for file in "$work/big30.BAS" "$work/big100.BAS" "$work/big30.ASC"; do
    for mode in "" --msx "--charset intl" --xref; do
      # shellcheck disable=SC2086  # mode is a word list on purpose
      peak=$(/usr/bin/time -v "$lister" $mode "$file" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}')
      xref=0
      [ "$mode" = --xref ] && xref=$("$lister" --xref "$file" | wc -c)
      awk -v peak="$peak" -v xref="$xref" -v name="$(basename "$file") ${mode:-plain}" 'BEGIN {
        mib = 1024 * 1024
        if (xref > 0)
          printf "  quillon-list %-26s %7.1f MiB   cross-reference %6.1f MiB + 16 MiB = %6.1f MiB\n",
            name, peak / 1024, xref / mib, xref / mib + 16
        else
          printf "  quillon-list %-26s %7.1f MiB   (goal 16 MiB)\n", name, peak / 1024 }'
    done
  done
  # The tokenizer's output is the program: what it writes, or for the listing
  # too large for memory, what it would have written.
  for file in "$work/big30.ASC" "$work/fits30.ASC"; do
    # (the one too large ends with status 1, which is no failure here)
    peak=$({ /usr/bin/time -v "$lister" --tokenize -o "$work/out.BAS" "$file" 2>&1 >/dev/null ||
      true; } | awk -F': ' '/Maximum resident/ {print $2}')
    program=$({ "$lister" --tokenize --base 0 "$file" 2>&1 >/dev/null || true; } |
      sed -n 's/.*the program takes \([0-9]*\) bytes.*/\1/p')
    [ -n "$program" ] || program=$(wc -c <"$work/out.BAS")
    awk -v peak="$peak" -v program="$program" -v name="$(basename "$file")" 'BEGIN {
      mib = 1024 * 1024
      printf "  --tokenize   %-10s %7.1f MiB   program %6.2f MiB   1.5 x program + 16 MiB = %6.1f MiB\n",
        name, peak / 1024, program / mib, 1.5 * program / mib + 16 }'
  done
  # One line of 1 GB, a comment, and one of 100 MB, an &H constant: refused
  # as soon as their start shows they are wrong, never held whole.
  { printf '10 REM '; head -c 1073741824 /dev/zero | tr '\0' x; printf '\r\n'; } >"$work/longrem.ASC"
  { printf '10 A=&H'; head -c 104857600 /dev/zero | tr '\0' 1; printf '\r\n'; } >"$work/longhex.ASC"
  for file in "$work/longrem.ASC" "$work/longhex.ASC"; do
    peak=$({ /usr/bin/time -v "$lister" --tokenize -o "$work/out.BAS" "$file" 2>&1 >/dev/null ||
      true; } | awk -F': ' '/Maximum resident/ {print $2}')
    awk -v peak="$peak" -v size="$(wc -c <"$file")" -v name="$(basename "$file")" 'BEGIN {
      printf "  --tokenize   %-12s %7.1f MiB   one line of %6.0f MiB   (goal 16 MiB)\n",
        name, peak / 1024, size / 1048576 }'
  done
  rm -f "$work/longrem.ASC" "$work/longhex.ASC"
else
  echo "  /usr/bin/time is not installed (Debian package: time)"
fi
