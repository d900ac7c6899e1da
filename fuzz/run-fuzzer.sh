#!/usr/bin/env bash
# Runs one libFuzzer program for a while.
#   run-fuzzer.sh FUZZER SECONDS WORKDIR SEED_DIR...
# New inputs go to WORKDIR/corpus (the seed directories are only read) and a
# crasher to WORKDIR/; a crash, an invariant failure, a leak, a hang of more
# than 10 s on one input or more than 2 GB of memory fails the run.
set -euo pipefail
fuzzer=$1 seconds=$2 work=$3
shift 3
mkdir -p "$work/corpus"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$@"
