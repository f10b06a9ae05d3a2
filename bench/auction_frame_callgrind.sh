#!/usr/bin/env bash
# Instructions per frame of the live auction's busiest windows, under callgrind: every frame is
# collected on its own (bench/auction_frame_bench.cpp); prints, per window, the mean, median and
# largest count and how many frames reach the aim of 500,000.
# Usage: bench/auction_frame_callgrind.sh [build tree]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build}
bench=$tree/bench/auction_frame_bench
[ -x "$bench" ] || { echo "no $bench: build the auction_frame_bench target" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.%p" "$bench" >"$out/log" 2>&1 || {
  cat "$out/log" >&2; exit 1; }
# Each numbered file is one frame, named by the window it belongs to.
for file in "$out"/cg.*.*; do
  window=$(sed -n 's/^desc: Trigger: Client Request: //p' "$file")
  echo "$window|$(awk '/^summary:/ {print $2}' "$file")"
done | sort -t'|' -k1,1 -k2,2n | awk -F'|' '
  { n[$1]++; v[$1, n[$1]] = $2; sum[$1] += $2; if ($2 >= 500000) over[$1]++ }
  END {
    if (length(n) == 0) { print "no frames dumped" > "/dev/stderr"; exit 1 }
    for (w in n)
      printf "auction %s under callgrind: %d frames, mean %.0f, median %d, max %d instructions; %d at 500,000 or more\n",
             w, n[w], sum[w] / n[w], v[w, int((n[w] + 1) / 2)], v[w, n[w]], over[w] + 0
  }'
