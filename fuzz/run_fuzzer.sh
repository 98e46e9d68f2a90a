#!/usr/bin/env bash
# Runs one fuzzer for a bounded time over a fresh corpus seeded with files:
#   run_fuzzer.sh <fuzzer> <work dir> <seconds> <seed dir> <name pattern>
# New inputs go to <work dir>/corpus, a crashing input to <work dir>.
# The status is the fuzzer's: 0 when nothing was found.
set -euo pipefail
fuzzer=$1
work=$2
seconds=$3
seeds_from=$4
pattern=$5

rm -rf "$work"
mkdir -p "$work/corpus" "$work/seeds"
i=0
while IFS= read -r -d '' f; do
  cp "$f" "$work/seeds/$i-$(basename "$f")"
  i=$((i + 1))
done < <(find "$seeds_from" -type f -name "$pattern" -print0 | sort -z)
echo "$(basename "$fuzzer"): $i seeds, $seconds s"

exec "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$work/seeds"
